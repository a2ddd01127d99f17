/*
 * Switches the post box between its full and empty pictures and puts the letters overlay away when
 * it is closed. At start the box publishes itself in the static postBox and chooses its picture
 * from the saved kMostRecentLetterSeen. HideLetter undoes what the tap in PostBoxInteract began:
 * that tap saves the letter as seen and marks Tavi as interacting.
 */
#include "story/post_box.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/post_box_interact.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

// Taken at creation, so a letter revealed in the scene's first frame finds it.
void PostBox::awake() { postBoxRenderer = object().getComponent<SpriteRenderer>(); }

void PostBox::start() {
    postBox = this;
    postBoxInteract->setActive(true);
    // A missing key counts as unread, just like a saved 0, so a fresh game starts with a full box.
    // With 1 saved, the sprite set in the scene stays.
    if (!GameProgressRecord::HasKey(ProgressKeys::kMostRecentLetterSeen) ||
        GameProgressRecord::GetInt(ProgressKeys::kMostRecentLetterSeen) == 0)
        ShowLetterInPostBox();
}

void PostBox::ShowLetterInPostBox() { postBoxRenderer->sprite = postBoxFull; }

// Saves nothing, because the tap that opened the overlay has already written the seen flag.
void PostBox::HideLetter() {
    postBoxRenderer->sprite = postBoxEmpty;
    if (letter) letter->setActive(false);
    if (letterCanvas) letterCanvas->setActive(false);
    InteractionController::SetTaviInteractingFalse();
}

void PostBox::validate(SceneCheck& check) const {
    if (!object().getComponent<SpriteRenderer>()) check.problem("", "the post box needs a SpriteRenderer");
    if (!postBoxEmpty) check.problem("postBoxEmpty", "names no sprite");
    if (!postBoxFull) check.problem("postBoxFull", "names no sprite");
    if (!postBoxInteract || !postBoxInteract->getComponent<PostBoxInteract>())
        check.problem("postBoxInteract", "names no object with a PostBoxInteract");
    if (!letterCanvas) check.problem("letterCanvas", "names no overlay canvas");
    if (!letter) check.problem("letter", "names no overlay");
}

namespace {
const ComponentRegistration<PostBox> registration{"PostBox", [](FieldList<PostBox>& f) {
    f.add("postBoxEmpty", &PostBox::postBoxEmpty)
        .add("postBoxFull", &PostBox::postBoxFull)
        .add("postBoxInteract", &PostBox::postBoxInteract)
        .add("letterCanvas", &PostBox::letterCanvas)
        .add("letter", &PostBox::letter);
}};
} // namespace

} // namespace tavi
