#pragma once
// A button of the settings page that sets one setting: a text size, or one
// of the switches (captions, reduced motion, fullscreen), which a tap turns
// over. Its panel (the Image of its object) takes chosenColor while its
// value is the setting's (its Text child the matching colour); a switch's
// Text child says on or off.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class SettingsChoice : public Component {
public:
    enum class Setting { TextSize, Captions, ReduceMotion, Fullscreen };

    Setting setting = Setting::TextSize;
    // For TextSize: 0 normal, 1 large, 2 larger.
    int value = 0;
    // Menu rows a switch shows.
    int onRow = 0;
    int offRow = 0;
    Rgba chosenColor{0.95f, 0.8f, 0.72f, 1};
    Rgba otherColor{0.3f, 0.27f, 0.33f, 1};
    // The Text child's colour on each panel.
    Rgba chosenTextColor{0.23f, 0.18f, 0.25f, 1};
    Rgba otherTextColor{0.96f, 0.94f, 0.9f, 1};

    void Choose();
    // The setting has this control's value now.
    bool chosen() const;

protected:
    void awake() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    bool isSwitch() const { return setting != Setting::TextSize; }
};

} // namespace tavi
