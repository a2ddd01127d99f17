// Every puzzle's answer is told by something in its scene: the telling
// object is there by name, shows, and Tavi can stand where the camera,
// following her, has it in view.

#include "world_scenes.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/path.hpp"

#include "platform/render/graphic.hpp"

#include <cmath>
#include <vector>

namespace tavi::test {
namespace {

// Half the view: 40 units from top to bottom at 16 : 9.
constexpr float kHalfHeight = 20.0f;
constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;
// The hint must be this far inside the view's edge to be seen whole.
constexpr float kMargin = 2.0f;

struct Hint {
    const char* puzzle;
    int scene;
    const char* name;
    // What stands in the world for a hint inside a close-up: its opener.
    const char* seenAs;
    // A key that must be saved before the hint shows (nullptr: from the start).
    const char* shownAfter;
};

const Hint kHints[] = {
    {"tree stone", 1, "TreeBarkHint", "TreeBarkHint", nullptr},
    {"lake ball", 1, "Frog0", "Frog0", nullptr},
    {"lake ball", 1, "Frog1", "Frog1", nullptr},
    {"lake ball", 1, "Frog2", "Frog2", nullptr},
    {"lake ball", 1, "Frog3", "Frog3", nullptr},
    {"levers", 6, "LeverMural", "LeverMural", nullptr},
    {"mover discs", 2, "MoverSign1", "MoverSign1", nullptr},
    {"mover discs", 2, "MoverSign2", "MoverSign2", nullptr},
    {"mover discs", 2, "MoverSign3", "MoverSign3", nullptr},
    {"mover discs", 2, "MoverSign4", "MoverSign4", nullptr},
    {"organ", 3, "Gramophone", "HouseInteract", nullptr},
    {"stars", 6, "AstronomerBody", "AstronomerBody", nullptr},
    {"roses", 7, "VaseABand", "VaseABand", nullptr},
    {"roses", 7, "VaseBBand", "VaseBBand", nullptr},
    {"roses", 7, "VaseCBand", "VaseCBand", nullptr},
    {"spinner", 7, "GraveGlyph0", "GraveGlyph0", ProgressKeys::kRosePuzzle},
    {"spinner", 7, "GraveGlyph1", "GraveGlyph1", ProgressKeys::kRosePuzzle},
    {"spinner", 7, "GraveGlyph2", "GraveGlyph2", ProgressKeys::kRosePuzzle},
    {"spinner", 7, "GraveGlyph3", "GraveGlyph3", ProgressKeys::kRosePuzzle},
    {"spinner", 7, "GraveGlyph4", "GraveGlyph4", ProgressKeys::kRosePuzzle},
    {"flower", 7, "BirdGlyph0", "BirdGlyph0", ProgressKeys::kBirdPuzzle},
    {"flower", 7, "BirdGlyph1", "BirdGlyph1", ProgressKeys::kBirdPuzzle},
    {"flower", 7, "BirdGlyph2", "BirdGlyph2", ProgressKeys::kBirdPuzzle},
    {"flower", 7, "BirdGlyph3", "BirdGlyph3", ProgressKeys::kBirdPuzzle},
    {"flower", 7, "BirdGlyph4", "BirdGlyph4", ProgressKeys::kBirdPuzzle},
    {"final dial", 1, "PostBox", "PostBox", nullptr},
};

class WorldHints : public WorldScenes {
protected:
    // A walkable point from which the camera, centred on Tavi there, shows
    // the point p with the margin to spare; searched on a grid of half units.
    static bool seenFromSomewhereWalkable(Vec2 p) {
        constexpr float kStep = 0.5f;
        for (float dy = -(kHalfHeight - kMargin); dy <= kHalfHeight - kMargin; dy += kStep)
            for (float dx = -(kHalfWidth - kMargin); dx <= kHalfWidth - kMargin; dx += kStep)
                if (walkable({p.x + dx, p.y + dy})) return true;
        return false;
    }
    static bool walkable(Vec2 at) {
        const auto surface = Path::GetSurface({at.x, at.y, 0});
        return surface.has_value();
    }
};

TEST_F(WorldHints, SeeingIsChecked) {
    enter(1);
    // Tavi's start is on the ground; far out in the sky nothing is.
    EXPECT_TRUE(seenFromSomewhereWalkable(find("Tavi").position().xy()));
    EXPECT_FALSE(seenFromSomewhereWalkable({-62.0f, 42.0f + 3 * kHalfHeight + 80.0f}));
    EXPECT_FALSE(seenFromSomewhereWalkable({-62.0f - 2 * kHalfWidth - 60.0f, 42.0f}));
}

TEST_F(WorldHints, EveryHintIsInItsSceneShownAndInViewOfWalkableGround) {
    for (const Hint& h : kHints) {
        SCOPED_TRACE(std::string(h.puzzle) + ": " + h.name);
        if (h.shownAfter) GameProgressRecord::SetPuzzleAsCompleted(h.shownAfter);
        enter(h.scene);
        SceneObject* hint = d.scene().find(h.name);
        SceneObject* seen = d.scene().find(h.seenAs);
        ASSERT_NE(hint, nullptr);
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(seen->activeInHierarchy());
        if (hint == seen) {
            // Shown means drawn, and not faded out.
            const auto* g = hint->getComponentInChildren<Graphic>();
            ASSERT_NE(g, nullptr);
            EXPECT_GT(g->color.a, 0.5f);
        }
        EXPECT_TRUE(seenFromSomewhereWalkable(seen->position().xy()));
        if (h.shownAfter) GameProgressRecord::SetPuzzleAsNOTCompleted(h.shownAfter);
    }
}

} // namespace
} // namespace tavi::test
