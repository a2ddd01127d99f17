/*
 * Lets one button change one setting and paints the button from that setting again at each update.
 * The listener added in awake() plays the page's click and calls Choose(), which writes to
 * Settings; update() then asks chosen() for the colours and, on a switch, the word to show. No
 * pressed state is kept here, so the text size buttons need not know of one another: once one has
 * written its size, the others no longer match.
 */
#include "settings/settings_choice.hpp"

#include "settings/settings.hpp"
#include "settings/settings_page.hpp"
#include "story/language.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tavi {

void SettingsChoice::awake() {
    if (auto* button = object().getComponent<Button>())
        button->addListener([this] {
            // The page is looked up at the press; a control with no SettingsPage above it still
            // sets its setting, only without the click.
            if (auto* page = object().getComponentInParent<SettingsPage>()) page->PlayClickSound();
            Choose();
        });
}

// A text size button compares its own value, so the one with value 1 is chosen while the size is
// Large. A switch ignores value and reports the setting itself.
bool SettingsChoice::chosen() const {
    switch (setting) {
    case Setting::TextSize: return static_cast<int>(Settings::textSize()) == value;
    case Setting::Captions: return Settings::captions();
    case Setting::ReduceMotion: return Settings::reduceMotion();
    case Setting::Fullscreen: return Settings::fullscreen();
    }
    return false;
}

void SettingsChoice::Choose() {
    switch (setting) {
    case Setting::TextSize: Settings::setTextSize(static_cast<Settings::TextSize>(value)); break;
    // A switch writes the opposite of what is in force, not of what was last saved: captions that
    // are on only because the effects are at 0 are turned off by the first tap.
    case Setting::Captions: Settings::setCaptions(!Settings::captions()); break;
    case Setting::ReduceMotion: Settings::setReduceMotion(!Settings::reduceMotion()); break;
    case Setting::Fullscreen: Settings::setFullscreen(!Settings::fullscreen()); break;
    }
}

void SettingsChoice::update() {
    const bool on = chosen();
    if (auto* panel = object().getComponent<Image>()) panel->color = on ? chosenColor : otherColor;
    auto* label = object().getComponentInChildren<Text>();
    if (!label) return;
    label->color = on ? chosenTextColor : otherTextColor;
    if (isSwitch()) label->text = Language::GetText(on ? onRow : offRow);
}

void SettingsChoice::validate(SceneCheck& check) const {
    if (!object().getComponent<Button>() || !object().getComponent<Image>())
        check.problem("", "a settings choice needs a Button and an Image on its object");
    // Choose() casts value to a TextSize without a check, so the range is tested here: -1 and 3
    // are reported, 0 to 2 pass.
    if (setting == Setting::TextSize && (value < 0 || value >= static_cast<int>(Settings::kTextScales.size())))
        check.problem("value", "a text size is 0, 1 or 2");
    // update() silently skips a missing label, so the lack is reported here.
    if (isSwitch() && !object().getComponentInChildren<Text>(true))
        check.problem("", "a switch needs a Text child to say on or off");
}

namespace {
using S = SettingsChoice::Setting;
const ComponentRegistration<SettingsChoice> registration{"SettingsChoice", [](FieldList<SettingsChoice>& f) {
    f.addEnum("setting", &SettingsChoice::setting,
              {{"TextSize", S::TextSize}, {"Captions", S::Captions}, {"ReduceMotion", S::ReduceMotion},
               {"Fullscreen", S::Fullscreen}})
        .add("value", &SettingsChoice::value)
        .add("onRow", &SettingsChoice::onRow)
        .add("offRow", &SettingsChoice::offRow)
        .add("chosenColor", &SettingsChoice::chosenColor)
        .add("otherColor", &SettingsChoice::otherColor)
        .add("chosenTextColor", &SettingsChoice::chosenTextColor)
        .add("otherTextColor", &SettingsChoice::otherTextColor);
}};
} // namespace

} // namespace tavi
