/*
 * Works out, frame by frame, whether the player has taken a clue in, and reports its name to
 * ClueRecord. update() picks the test by seenWhen; the NearTavi test runs through inViewOfTavi(),
 * which measures from the point drawnCentre() returns. Both polled cases end in See(), the same
 * call a Told clue waits for from outside. The seen flag set there ends the polling and keeps this
 * component from reporting twice.
 */
#include "journal/journal_clue.hpp"

#include "interaction/interaction_controller.hpp"
#include "journal/clue_record.hpp"
#include "world/tavi_controller.hpp"

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <cmath>

namespace tavi {

std::string JournalClue::clue() const {
    return clueName.empty() ? object().name() : clueName;
}

void JournalClue::See() {
    if (seen) return;
    seen = true;
    ClueRecord::MarkSeen(clue());
}

void JournalClue::update() {
    if (seen) return;
    switch (seenWhen) {
    case ClueSeenWhen::NearTavi:
        if (inViewOfTavi()) See();
        break;
    case ClueSeenWhen::Shown:
        See();
        break;
    case ClueSeenWhen::Told:
        break;
    }
}

// Averages the positions of the enabled sprites that have a picture: two at x 2 and x 4 give a
// centre at x 3. One sprite below kVisibleAlpha voids the whole result, while a disabled one is
// merely left out.
std::optional<Vec3> JournalClue::drawnCentre() const {
    Vec3 sum{};
    int count = 0;
    for (SpriteRenderer* sprite : object().getComponentsInChildren<SpriteRenderer>()) {
        if (!sprite->enabled() || !sprite->sprite) continue;
        // Only the whole of it counts: glyphs still fading in are not yet read.
        if (sprite->color.a < kVisibleAlpha) return std::nullopt;
        sum = sum + sprite->object().position();
        ++count;
    }
    // With nothing drawn there is no middle, and the division below would be by zero.
    if (count == 0) return std::nullopt;
    return sum * (1.0f / static_cast<float>(count));
}

bool JournalClue::inViewOfTavi() const {
    // A temporary interaction does not block the clue; only a lasting one does.
    if (InteractionController::TaviInteracting && !InteractionController::TaviInteractingTemporarily) return false;
    if (!TaviController::Tavi) return false;
    const std::optional<Vec3> here = drawnCentre();
    if (!here) return false;
    const Vec3 tavi = TaviController::TavisPosition;
    // Depth is left out: an offset of 3 across and 4 up counts as 5, whatever the z values.
    if (std::hypot(here->x - tavi.x, here->y - tavi.y) > viewDistance) return false;
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vec2 onScreen = camera->worldToScreenPoint(*here);
    const Engine& engine = Engine::current();
    return onScreen.x >= 0 && onScreen.y >= 0 && onScreen.x <= engine.screenWidth() && onScreen.y <= engine.screenHeight();
}

void JournalClue::validate(SceneCheck& check) const {
    // A distance is never negative, so a limit below 0 could never be met.
    if (viewDistance <= 0) check.problem("viewDistance", "must be above 0");
    if (seenWhen == ClueSeenWhen::NearTavi && object().getComponentsInChildren<SpriteRenderer>(true).empty())
        check.problem("", "a clue seen near Tavi needs a sprite on its object or its children");
}

namespace {
const ComponentRegistration<JournalClue> registration{"JournalClue", [](FieldList<JournalClue>& f) {
    f.add("clueName", &JournalClue::clueName)
        .addEnum("seenWhen", &JournalClue::seenWhen,
                 {{"NearTavi", ClueSeenWhen::NearTavi}, {"Shown", ClueSeenWhen::Shown}, {"Told", ClueSeenWhen::Told}})
        .add("viewDistance", &JournalClue::viewDistance);
}};
} // namespace

} // namespace tavi
