#pragma once
// The text canvas where the creatures speak: one line of a talk at a time in
// a trembling, softly pulsing text; a tap anywhere shows the next line, and
// after the last one the canvas closes and slidesCompleted tells the speaker
// that the talk is over. The lock stays held until the speaker releases it.
//
// Together with line revealSlideNum the canvas can show the safe, a picture
// the speaker hands over (the fox's hammer, the owl's record), unless
// doNotShowSafe. All state but the two scene fields is class-wide: each
// scene's canvas takes it over on its first frame, the speakers set the safe
// on theirs, in either order.

#include "progress/progress_key.hpp"

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <string>
#include <vector>

namespace tavi {

class SceneObject;
class Text;

class CanvasController : public Component {
public:
    // How far the text trembles, in world units, and how often.
    static constexpr float kTrembleReach = 0.4f;
    static constexpr double kTrembleWait = 0.15;
    // The pulse: down to this alpha and back, each way at this rate, with a rest between.
    static constexpr float kPulseLowAlpha = 0.75f;
    // The pulse's low point when the player asked for less motion.
    static constexpr float kCalmPulseLowAlpha = 0.92f;
    static constexpr float kPulseRate = 3;
    static constexpr double kPulseRest = 0.4;

    // The UI text that shows the line; set in the scene.
    Ref<SceneObject> textComponent;
    // Once this key is saved as completed the safe is never shown (a key of
    // one character or none: never shown at all).
    ProgressKey objectPuzzleName;
    // The handwriting font the text takes in Czech; set in the scene.
    std::string czechFont;

    static inline ClassField<Ref<CanvasController>> canvasScript{};
    static inline ClassField<Ref<SceneObject>> textCanvas{};
    static inline ClassField<Ref<Text>> text{};
    static inline ClassField<std::vector<std::string>> textSlides{};
    static inline ClassField<int> currentSlide{0};
    static inline ClassField<bool> slidesCompleted{false};
    static inline ClassField<int> revealSlideNum{0};
    static inline ClassField<Ref<SceneObject>> safe{};
    static inline ClassField<bool> doNotShowSafe{false};

    // Opens the canvas on line 0 of slides and takes the lock.
    static void startSlides(const std::vector<std::string>& slides);
    // The next line, or the end of the talk after the last one.
    static void nextSlide();
    // Shows the safe exactly while line revealSlideNum is shown.
    static void CheckForRevealPhrase();
    // Saves that the record shown in a talk has been taken.
    static void RecordCollected();

    void ShakeSlides();

protected:
    void start() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence FadeTexts();
    Sequence ShakeTexts();
    static void showLine();
    void settleText();

    // Where the text stands when it does not tremble; a talk that ends puts
    // it back, so the next one trembles about the same place.
    Vec3 textOrigin_;
    bool trembling_ = false;
};

} // namespace tavi
