/*
 * Shows and hides the settings page by switching its canvas, and lends the controls their click
 * sound. awake() applies the saved settings and ties the back button to Close(), which update()
 * also calls for the back key. The canvas's active flag is the only record of being open.
 */
#include "settings/settings_page.hpp"

#include "settings/settings.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"

namespace tavi {

void SettingsPage::awake() {
    Settings::apply();
    if (backButton)
        if (auto* button = backButton->getComponent<Button>())
            button->addListener([this] {
                PlayClickSound();
                Close();
            });
}

void SettingsPage::update() {
    if (isOpen() && Input::backButtonDown()) Close();
}

void SettingsPage::Open() {
    if (pageCanvas) pageCanvas->setActive(true);
}

void SettingsPage::Close() {
    // This also covers a missing pageCanvas, for which isOpen() is false, and keeps a repeated
    // call from renewing the frame stamp.
    if (!isOpen()) return;
    pageCanvas->setActive(false);
    closedInFrame_ = Time::frameCount();
}

bool SettingsPage::isOpen() const {
    return pageCanvas && pageCanvas->activeSelf();
}

bool SettingsPage::holdsBackKey() const {
    // When the page closes in frame 120, isOpen() is false at once, but the stamp keeps this true
    // for a menu that asks later in frame 120. In frame 121 it is false.
    return isOpen() || closedInFrame_ == Time::frameCount();
}

void SettingsPage::PlayClickSound() {
    if (auto* click = object().getComponent<AudioSource>()) click->play();
}

void SettingsPage::validate(SceneCheck& check) const {
    if (!pageCanvas) check.problem("pageCanvas", "names no canvas");
    if (!backButton || !backButton->getComponent<Button>()) check.problem("backButton", "names no object with a Button");
}

namespace {
const ComponentRegistration<SettingsPage> registration{"SettingsPage", [](FieldList<SettingsPage>& f) {
    f.add("pageCanvas", &SettingsPage::pageCanvas).add("backButton", &SettingsPage::backButton);
}};
} // namespace

} // namespace tavi
