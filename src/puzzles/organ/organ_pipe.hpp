#pragma once
// One pipe of the organ close-up: a tap lights it and lets its looping note
// swell in, a second tap puts it out and the note dies away, each over a
// quarter of a second. Whether it is lit is read from its sprite's alpha.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class AudioSource;
class SpriteRenderer;

class OrganPipe : public Component {
public:
    static constexpr Rgba kLit{1, 1, 1, 1};
    static constexpr Rgba kUnlit{0.6f, 0.6f, 0.6f, 0.8f};

    SpriteRenderer* pipeRenderer = nullptr;
    AudioSource* organNote = nullptr;
    bool transitioning = false;
    bool pipeActive = false;
    // Set while any pipe fades: the organ takes no tap meanwhile.
    static inline ClassField<bool> blockClicks{false};

    // Lights an unlit pipe (its note from the start), puts a lit one out.
    void PipePressed();
    bool lit() const;
    Sequence FadeTo(float fadeFrom, float fadeTo, float volumeFadeFrom, float volumeFadeTo, float fadeFromAlpha,
                    float fadeToAlpha, bool organStopping);

protected:
    void awake() override;
    void start() override;
    void onDisable() override;

private:
    // Where the running fade ends, so a close in mid-fade leaves the pipe there.
    Rgba fadeEnd_ = kUnlit;
    float volumeEnd_ = 0;
};

} // namespace tavi
