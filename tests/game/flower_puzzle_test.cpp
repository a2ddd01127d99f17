// The flower in the garden: stepping a dot round its six colours both
// ways, a press let go elsewhere, the flower picture against the
// background, and the glow for a second before the portal opens.

#include "garden_close_up.hpp"

#include "interaction/interaction_controller.hpp"
#include "puzzles/flower/flower_puzzle_controller.hpp"
#include "puzzles/flower/flower_puzzle_dot.hpp"
#include "scenes/portal_interact.hpp"

#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sprite.hpp"

namespace tavi::test {
namespace {

// Drives the flower close-up of the garden through pointer input and frames, and reads the outcome
// from sprites, alphas, stored keys and the controller. SetUp enters the garden with an empty bar
// and opens the close-up, so each test starts with it open. A dot's colour is simply the sprite it
// shows, which lets tests set up a code directly and leave just the step they care about to a real
// press.
class FlowerPuzzleTest : public GardenCloseUp {
protected:
    void SetUp() override {
        enter({});
        open("FlowerInteract");
        flower = find("FlowerBG").getComponent<FlowerPuzzleController>();
    }
    SceneObject& dot(int i) { return find("FlowerDot" + std::to_string(i)); }
    SceneObject& triangle(int i, const char* side) { return *dot(i).findChild(side); }
    // The collider's centre is preferred because that is where a press lands, which need not be
    // the object's own position.
    Vec2 at(SceneObject& o) {
        const auto* c = o.getComponent<Collider2D>();
        return c ? c->bounds().center.xy() : o.position().xy();
    }
    // The extra frame lets the controller act on the tap before the test reads the result.
    void tapOn(SceneObject& o) {
        d.tap(at(o));
        d.runFrames(1);
    }
    std::string colour(int i) { return dot(i).getComponent<SpriteRenderer>()->sprite->name; }
    // Sets the colour without a step, by the last letter of the sprite name: 'D' picks FlowerDotD.
    // A letter that no colour ends in leaves the dot as it was.
    void show(int i, char letter) {
        auto* renderer = dot(i).getComponent<SpriteRenderer>();
        for (const SpriteRef& c : dot(i).getComponent<FlowerPuzzleDot>()->dotColours)
            if (c->name.back() == letter) renderer->sprite = c;
    }
    float alphaOf(SceneObject& o) { return o.getComponent<SpriteRenderer>()->color.a; }

    FlowerPuzzleController* flower = nullptr;
};

struct Step {
    char from;
    const char* side;
    const char* to;
};

TEST_F(FlowerPuzzleTest, TheTrianglesStepTheColourRoundBothWays) {
    // Up goes one letter back and Down one forward, wrapping at the ends: A goes up to F, F goes
    // down to A.
    const Step steps[] = {{'A', "Up", "FlowerDotF"}, {'F', "Down", "FlowerDotA"}, {'C', "Up", "FlowerDotB"},
                          {'C', "Down", "FlowerDotD"}, {'E', "Down", "FlowerDotF"}};
    for (const Step& s : steps) {
        show(2, s.from);
        tapOn(triangle(2, s.side));
        EXPECT_EQ(colour(2), s.to) << s.from << " " << s.side;
    }
    // Taps on the triangles must not count as taps on the background, which would close it.
    EXPECT_TRUE(find("FlowerBG").activeSelf());
}

TEST_F(FlowerPuzzleTest, APressLetGoElsewhereOnlyRemovesTheHighlight) {
    const std::string before = colour(0);
    SceneObject& down = triangle(0, "Down");
    d.press(at(down));
    d.runFrames(1);
    // Long enough for the highlight to rise from its resting alpha of 0.5 to full.
    d.runSeconds(0.2);
    EXPECT_GT(alphaOf(down), 0.99f);
    // The pointer leaves the triangle while still held, so the release falls on another dot and no
    // step may follow.
    d.moveTo(at(dot(3)));
    d.runFrames(1);
    d.release();
    d.runFrames(1);
    d.runSeconds(0.2);
    EXPECT_EQ(colour(0), before);
    EXPECT_FLOAT_EQ(alphaOf(down), 0.5f);
    EXPECT_EQ(flower->selectedTriangle.get(), nullptr);
    EXPECT_TRUE(find("FlowerBG").activeSelf());
}

TEST_F(FlowerPuzzleTest, TheFlowerKeepsTheCloseUpOpenTheBackgroundClosesIt) {
    tapOn(find("FlowerPuzzle"));
    EXPECT_TRUE(find("FlowerBG").activeSelf());
    // Off the centre by 30 to the left and 15 up, where the tap meets the background instead of
    // the flower picture.
    d.tap(at(find("FlowerPuzzleBG")) + Vec2{-30, 15});
    d.runFrames(1);
    EXPECT_FALSE(find("FlowerBG").activeSelf());
    // The close-up is hidden first; the interaction is checked as ended one frame later.
    d.runFrames(1);
    EXPECT_FALSE(InteractionController::IsTaviInteracting());
}

TEST_F(FlowerPuzzleTest, OnlyTheCodeDotByDotIsRight) {
    struct Case {
        const char* letters;
        bool right;
    };
    // The second case is the right code reversed, so the same letters in another order fail. The
    // others have one wrong dot each: the last, the first, the second.
    const Case cases[] = {{"BEEAC", true}, {"CAEEB", false}, {"BEEAD", false}, {"AEEAC", false}, {"BBEAC", false}};
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) show(i, c.letters[i]);
        // Asked directly and with no frame run in the loop, so the controller cannot complete the
        // puzzle between two cases.
        EXPECT_EQ(flower->AllDotsCorrect(), c.right) << c.letters;
    }
}

TEST_F(FlowerPuzzleTest, TheCodeIsSeenTheFrameAfterTheLastStepThenGlowsASecondBeforeClosing) {
    show(0, 'B');
    show(1, 'E');
    show(2, 'E');
    show(3, 'A');
    // One step short of the code: Up turns this D into the missing C.
    show(4, 'D');
    SceneObject& last = triangle(4, "Up");
    d.press(at(last));
    d.runFrames(1);
    d.release();
    d.runFrames(1);
    EXPECT_EQ(colour(4), "FlowerDotC");
    EXPECT_FALSE(flower->flowerPuzzleCompleted) << "seen in the release's own frame";
    d.runFrames(1);
    EXPECT_TRUE(flower->flowerPuzzleCompleted);
    d.runSeconds(0.5);
    // This triangle is never pressed, so a change in its alpha comes from the glow alone. Half way
    // from 0.5 to 1 it should be near 0.75.
    SceneObject& other = triangle(1, "Down");
    EXPECT_GT(alphaOf(other), 0.6f);
    EXPECT_LT(alphaOf(other), 0.9f);
    EXPECT_TRUE(find("FlowerBG").activeSelf());
    // The solution is stored when the close-up closes, not when the code is recognised.
    EXPECT_FALSE(store().hasKey("FlowerPuzzle"));
    // No tap reaches it meanwhile, nor closes it.
    tapOn(triangle(0, "Up"));
    // A step would have turned this B into an A.
    EXPECT_EQ(colour(0), "FlowerDotB");
    d.runSeconds(0.5);
    EXPECT_FALSE(find("FlowerBG").activeSelf());
    EXPECT_EQ(store().getInt("FlowerPuzzle"), 1);
    EXPECT_GT(alphaOf(other), 0.95f);
    EXPECT_TRUE(find("PortalTo2FlowerInteract").getComponent<PortalInteract>()->portalActivated);
    d.runFrames(2);
    EXPECT_FALSE(InteractionController::IsTaviInteracting());
    EXPECT_EQ(find("FlowerDotsStone").findChild("FlowerInteract"), nullptr) << "the flower's opener is gone once solved";
}

TEST_F(GardenCloseUp, OnceTheFlowerIsSolvedItsPortalIsActiveOnTheNextVisit) {
    // The key is set before the scene is entered, since the portal takes its state from it on
    // loading. The plain garden fixture is used because the flower one would already have entered
    // and opened the close-up.
    enter({}, [](Engine& e) { e.store().setInt("FlowerPuzzle", 1); });
    EXPECT_TRUE(find("PortalTo2FlowerInteract").getComponent<PortalInteract>()->portalActivated);
    EXPECT_FALSE(find("FlowerBG").activeSelf());
}

} // namespace
} // namespace tavi::test
