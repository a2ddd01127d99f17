/*
 * Turns a click on its own object's Button into a change from menu to journal. The listener is
 * added once in awake() and reads menu and journal at the time of the click, skipping either if
 * unset.
 */
#include "journal/journal_opener.hpp"

#include "journal/journal.hpp"
#include "menus/menu.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/button.hpp"

namespace tavi {

void JournalOpener::awake() {
    auto* button = object().getComponent<Button>();
    if (!button) return;
    button->addListener([this] {
        if (auto* click = object().getComponent<AudioSource>()) click->play();
        // HideMenu() releases the interaction lock, so it comes before Open(); the other way round
        // it would drop a lock taken for the journal.
        if (menu) menu->HideMenu();
        if (journal) journal->Open();
    });
}

void JournalOpener::validate(SceneCheck& check) const {
    if (!object().getComponent<Button>()) check.problem("", "needs a Button on its own object");
    if (!journal) check.problem("journal", "names no journal");
    if (!menu) check.problem("menu", "names no menu");
}

namespace {
const ComponentRegistration<JournalOpener> registration{"JournalOpener", [](FieldList<JournalOpener>& f) {
    f.add("menu", &JournalOpener::menu).add("journal", &JournalOpener::journal);
}};
} // namespace

} // namespace tavi
