#pragma once
// The letter icon on the screen: ten seconds after a letter is revealed it
// fades in with a sound and wobbles, and it wobbles again whenever a scene
// opens while that letter is unread. A reveal the game was stopped in the
// middle of plays again, wait and all, when the next scene opens.

#include "platform/component.hpp"

namespace tavi {

class AudioSource;
class Image;
class RectTransform;

class LetterReveal : public Component {
public:
    Image* letter = nullptr;
    RectTransform* letterTransform = nullptr;
    AudioSource* letterRevealAudio = nullptr;

    static constexpr double kRevealWait = 10;

    // Shows the icon (transparent, if it was hidden), waits, then fades it
    // in with the reveal sound and wobbles it. Saved while it waits.
    void RevealLetterIcon();

protected:
    void awake() override;
    void start() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence Reveal();
    Sequence Wobble();
};

} // namespace tavi
