#pragma once
// A volume slider of the settings page: a press or a drag anywhere on its
// object's rect sets the volume from the pointer's place along it, in steps
// of 5 %. The fill (anchored at the left), the knob and the value text
// follow the saved volume.

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Text;

class SettingsSlider : public Component {
public:
    enum class Volume { Music, Effects };
    static constexpr int kStep = 5;

    Volume volume = Volume::Music;
    // Set in the scene.
    Ref<SceneObject> fill;
    Ref<SceneObject> knob;
    Ref<Text> valueText;

    // The volume at a point of the object's local x-axis.
    int percentAt(float localX) const;

protected:
    void awake() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    void followPointer();
    int current() const;
};

} // namespace tavi
