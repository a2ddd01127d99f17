#pragma once
// What the three creatures that keep a soul (the fox, the owl and the
// astronomer) share: a tap starts a talk, a talk that does not release the
// creature just ends (its after-frame step frees Tavi), and the release
// shows the soul, then the skull, and fades the soul in before Tavi is free.
// On a later visit the released creature is gone at once and its skull and
// soul (unless taken) stand there.

#include "interaction/interact.hpp"

#include "platform/ref.hpp"

#include <string>
#include <vector>

namespace tavi {

class SceneObject;

class SoulInteract : public Interact {
public:
    // A tap counts only while the highlight is more visible than this.
    static constexpr float kTappableAlpha = 0.5f;
    static constexpr double kSoulAloneSeconds = 1.5;
    static constexpr double kSkullAloneSeconds = 1;

    // The release has begun; all per-frame work stops.
    bool finalSequenceTriggered = false;

    // Whether the soul is still there to be taken (its pick-up not saved).
    static bool SoulStillThere(const SceneObject* soul);
    // Lines first … first + count − 1 of a creature's texts (those there are).
    static std::vector<std::string> Lines(const std::vector<std::string>& texts, std::size_t first, std::size_t count);

protected:
    enum class TapObjectEnd { Destroy, Hide };

    bool tapAccepted() const override;
    void showHighlight() override;
    // Frees Tavi after a talk that did not release the creature.
    void lateUpdate() override;

    // Begins the release: the soul, the skull, the soul's fade; then the tap
    // object goes and Tavi is free.
    void StartRelease(Ref<SceneObject> soul, Ref<SceneObject> skull, TapObjectEnd end);
    // A creature released on an earlier visit: its skull, and its soul unless taken.
    static void ShowReleased(SceneObject* soul, SceneObject* skull);
    // The highlight goes transparent and takes no more taps.
    void retireHighlight();

private:
    Sequence ReleaseRoutine(Ref<SceneObject> soul, Ref<SceneObject> skull, TapObjectEnd end);
};

} // namespace tavi
