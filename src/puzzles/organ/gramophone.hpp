#pragma once
// The gramophone in the house's close-up. The record ("Recording") dragged
// from the bar within reach and let go lies on its turntable from then on,
// with its sleeve beside it; a tap on the gramophone lowers the tone arm and
// plays the record, or lifts it and stops.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <string>

namespace tavi {

class AudioSource;
class Inventory;
class SpriteRenderer;

class Gramophone : public Component {
public:
    static constexpr Vec3 kTopUp{0, 37, 312};
    static constexpr Vec3 kTopDown{0, 37, 360};
    // World units between the gramophone and the dragged record that count as within reach.
    static constexpr float kReach = 5;

    Ref<Inventory> inventoryInstance;
    SpriteRenderer* gramophoneRenderer = nullptr;
    // The record on the turntable, hidden until it is put there.
    Ref<SpriteRenderer> recordRenderer;
    // The record's sleeve, which shows the melody; shown with the record.
    Ref<SceneObject> sleeve;
    // Shown while the record plays, for a player who cannot hear it.
    std::string melodyCaption;
    bool recordInserted = false;
    bool prepareForMouseUp = false;
    AudioSource* recordSound = nullptr;
    // The tone arm: up while the record is silent, down on it while it plays.
    Ref<SceneObject> top;

    // A tap on the gramophone.
    void ToggleRecord();
    // Lifts the arm at once.
    void PutTopUp();
    Sequence RotateTop(bool rotateUp);

protected:
    void start() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    void showRecord();
    void turnTop(bool rotateUp);
    void playRecord();

    SequenceId turning_ = 0;
};

} // namespace tavi
