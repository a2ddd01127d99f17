#pragma once
// The screen fade: every scene opens with its full-screen black image
// "FadeCanvas" fading out, and a portal fades it in before the scene goes.
// Cleared, the image is deactivated, because even at alpha 0 it would take
// every tap.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace tavi {

class FadeCanvas : public Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // The scene's object named "FadeCanvas", found on the first frame.
    static inline ClassField<Ref<SceneObject>> fadeCanvas;

    // Fades the fade canvas to alpha (0 clear, 1 opaque) in kFadeSeconds;
    // a fade under way gives way to the new one. Nothing without a fade canvas.
    static void CanvasFader(float alpha);

protected:
    void start() override;

private:
    Sequence FadeTo(float alpha);

    // The scene's fade component, which runs the fades.
    static inline ClassField<Ref<FadeCanvas>> instance_;
    SequenceId fade_ = 0;
};

} // namespace tavi
