/*
 * Opens the letters overlay when the post box is tapped and records the newest letter as seen. The
 * box's picture is left alone here; it changes when PostBox::HideLetter runs.
 */
#include "story/post_box_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/letters.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void PostBoxInteract::onTap() {
    InteractionController::SetTaviInteractingTrue(false, false);
    GameProgressRecord::SetInt(ProgressKeys::kMostRecentLetterSeen, 1);
    // The flag is class-wide, so a card change cut short earlier could leave it true, and
    // NextLetter would then ignore its control.
    Letters::animating = false;
    puzzleBG->setActive(true);
}

void PostBoxInteract::onValidate(SceneCheck& check) const {
    if (!puzzleBG)
        check.problem("puzzleBG", "names no letters overlay to open");
    else if (!puzzleBG->getComponent<Letters>())
        check.problem("puzzleBG", "'" + puzzleBG->path() + "' is no letters overlay (it has no Letters)");
}

namespace {
const ComponentRegistration<PostBoxInteract, Interact> registration{
    "PostBoxInteract", [](FieldList<PostBoxInteract>& f) { f.add("puzzleBG", &PostBoxInteract::puzzleBG); }};
} // namespace

} // namespace tavi
