#pragma once
// The settings page, opened from the title menu and the in-game menu. Its
// object carries the page's click sound and holds the page's canvas, which
// is inactive while the page is closed; the controls on it are
// SettingsSlider and SettingsChoice. As a scene opens it applies the saved
// settings (Settings::apply), so every scene with the page starts with them.

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <cstdint>

namespace tavi {

class SettingsPage : public Component {
public:
    // Set in the scene.
    Ref<SceneObject> pageCanvas;
    Ref<SceneObject> backButton;

    void Open();
    void Close();
    bool isOpen() const;
    // Open, or closed by the back key in this frame: a menu under the page
    // leaves the key to it.
    bool holdsBackKey() const;
    void PlayClickSound();

protected:
    void awake() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    std::int64_t closedInFrame_ = -1;
};

} // namespace tavi
