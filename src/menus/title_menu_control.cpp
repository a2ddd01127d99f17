/*
 * Turns a click on a title screen button into one call on the menu. At awake the control hooks
 * itself to the Button on its own object; a click then enters Run, which picks the menu function
 * from the operation the scene gave it. The registration at the end fills those fields by name,
 * and validate reports settings that would leave a click without effect.
 */
#include "menus/title_menu_control.hpp"

#include "menus/menu_canvas.hpp"
#include "story/languages.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/button.hpp"

#include <algorithm>

namespace tavi {

void TitleMenuControl::awake() {
    // Without a Button nothing is hooked up and the control stays idle; validate reports that
    // case.
    if (auto* button = object().getComponent<Button>()) button->addListener([this] { Run(); });
}

void TitleMenuControl::Run() {
    MenuCanvas* menu = menuCanvas.get();
    // With no menu set a click does nothing, the sound included.
    if (!menu) return;
    // The credits are stopped by a tap on them, not by a button.
    if (operation != Operation::StopCredits) menu->PlayClickSound();
    switch (operation) {
    case Operation::ContinueGame: menu->ContinueGame(); break;
    case Operation::ResetProgress: menu->ResetProgress(); break;
    case Operation::CancelReset: menu->CancelReset(); break;
    case Operation::NewGame: menu->NewGame(false); break;
    // The flag is fixed, so a control cannot ask for the final credits.
    case Operation::StartCredits: menu->StartCredits(false); break;
    case Operation::StopCredits: menu->StopCredits(); break;
    case Operation::ShowLanguageSwitch: menu->ShowLanguageSwitch(); break;
    case Operation::SwitchLanguage: menu->SwitchLanguage(language); break;
    case Operation::HideLanguageSwitch: menu->HideLanguageSwitch(false); break;
    case Operation::OpenReviewPage: menu->OpenReviewPage(); break;
    case Operation::ShowSettings: menu->ShowSettings(); break;
    case Operation::QuitGame: menu->QuitGame(); break;
    }
}

void TitleMenuControl::validate(SceneCheck& check) const {
    if (!menuCanvas) check.problem("menuCanvas", "names no MenuCanvas");
    if (!object().getComponent<Button>()) check.problem("", "a title menu control needs a Button on its object");
    // The match is exact, so "German" would be refused. Only SwitchLanguage reads the language, so
    // other controls may leave it empty.
    const bool named = std::find(kLanguageNames.begin(), kLanguageNames.end(), language) != kLanguageNames.end();
    if (operation == Operation::SwitchLanguage && !named)
        check.problem("language", "names no language (ENGLISH, GERMAN or CZECH)");
}

namespace {
using Op = TitleMenuControl::Operation;
// The strings are the names a scene uses, so changing one breaks scenes that hold it. A new
// Operation needs an entry here as well as a case in Run.
const ComponentRegistration<TitleMenuControl> registration{"TitleMenuControl", [](FieldList<TitleMenuControl>& f) {
    f.add("menuCanvas", &TitleMenuControl::menuCanvas)
        .addEnum("operation", &TitleMenuControl::operation,
                 {{"ContinueGame", Op::ContinueGame},
                  {"ResetProgress", Op::ResetProgress},
                  {"CancelReset", Op::CancelReset},
                  {"NewGame", Op::NewGame},
                  {"StartCredits", Op::StartCredits},
                  {"StopCredits", Op::StopCredits},
                  {"ShowLanguageSwitch", Op::ShowLanguageSwitch},
                  {"SwitchLanguage", Op::SwitchLanguage},
                  {"HideLanguageSwitch", Op::HideLanguageSwitch},
                  {"OpenReviewPage", Op::OpenReviewPage},
                  {"ShowSettings", Op::ShowSettings},
                  {"QuitGame", Op::QuitGame}})
        .add("language", &TitleMenuControl::language);
}};
} // namespace

} // namespace tavi
