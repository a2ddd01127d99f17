/*
 * Turns a ring with the finger, snaps it to a mark and plays the ending once both rings are right.
 * A press stores the finger's offset, a drag applies it, and the release starts StickToNumber,
 * which writes the ring's settled angle to the shared innerAngle or outerAngle. Whichever ring
 * settles last finds both angles correct and starts LetThereBeLight. The scene objects used there
 * are shared too, looked up by name in awake.
 */
#include "puzzles/final/final_spinner.hpp"

#include "interaction/interaction_controller.hpp"
#include "menus/menu_canvas.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/math.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/time.hpp"

#include <cmath>
#include <numbers>

namespace tavi {
namespace {
// The rates here are progress per second, so a fade lasts 1 / rate: the snap at 2 takes 0.5 s, the
// light at 0.2 takes 5 s, the darkening and the heart monitor at 0.4 take 2.5 s each.
constexpr float kSnapSpeed = 2;
constexpr float kLightGrowth = 0.2f;
constexpr float kFullIntensity = 1.5f;
constexpr float kDarkening = 0.4f;
constexpr float kHeartMonitorRise = 0.4f;
constexpr float kHeartMonitorVolume = 0.4f;
constexpr double kLastLook = 8;
constexpr int kTitleScene = 0;

// fmod keeps the sign of its input, hence the added turn: -30 becomes 330, and 725 becomes 5.
float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

void setActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

void hideSprite(const Ref<SceneObject>& o) {
    if (auto* sprite = o ? o->getComponent<SpriteRenderer>() : nullptr) sprite->setEnabled(false);
}
} // namespace

void FinalSpinner::awake() {
    numAngles.clear();
    // Marks are evenly spaced from 0°: 12 of them give 0, 30, 60 and so on up to 330.
    for (int i = 0; i < numOfNumbers; ++i) numAngles.push_back(static_cast<float>(i) * 360.0f / static_cast<float>(numOfNumbers));
    const Scene& scene = object().scene();
    finalLight = scene.find("FinalLight");
    black = scene.find("Black");
    eyesOpening = scene.find("EyesOpening");
    ceiling = scene.find("Ceiling");
    SceneObject* holder = scene.find("ScriptHolder");
    bgSound = holder ? holder->getComponent<AudioSource>() : nullptr;
    heartMonitor = ceiling.get() ? ceiling.get()->getComponent<AudioSource>() : nullptr;
    circleIn = scene.find("CircleInFront");
    circleOut = scene.find("CircleOutFront");
    letterIcon = scene.find("LetterIcon");
    menuIcon = scene.find("MenuButton");
    puzzleBG = scene.find("FinalPuzzleBG");
    // Both rings run this, so the shared angles and the flag start afresh with the dial. An
    // untouched ring counts as resting at 0°, which is neither answer.
    innerAngle = 0;
    outerAngle = 0;
    puzzleFinalized = false;
}

float FinalSpinner::FingerAngle() {
    // Screen y grows downward; the angle grows counter-clockwise, as the ring's rotation.
    const Vec2 p = Input::mousePosition();
    const float x = p.x - static_cast<float>(Screen::width() / 2);
    const float y = static_cast<float>(Screen::height() / 2) - p.y;
    // The result runs from -180 to 180: a finger straight above the centre gives 90, one straight
    // below gives -90.
    return std::atan2(y, x) * 180.0f / std::numbers::pi_v<float>;
}

float FinalSpinner::rotation() const { return wrapDegrees(object().localEulerAngles().z); }

void FinalSpinner::setRotation(float degrees) {
    Vec3 e = object().localEulerAngles();
    e.z = degrees;
    object().setLocalEulerAngles(e);
}

// Keeping the offset stops the ring from jumping to the finger. With the ring at 30° and the
// finger at 90°, startAngle is 60; moving the finger to 100° turns the ring to 40°.
void FinalSpinner::onPointerDown() { startAngle = FingerAngle() - rotation(); }

void FinalSpinner::onPointerDrag() {
    currAngle = FingerAngle() - startAngle;
    setRotation(currAngle);
}

void FinalSpinner::onPointerUp() { startSequence(StickToNumber()); }

Sequence FinalSpinner::StickToNumber() {
    // The drag can leave currAngle negative or above 360, so it is read back wrapped to match the
    // range of the marks. With 12 marks, 247° is 7° from 240 and 23° from 270, so it goes to 240.
    currAngle = rotation();
    float target = 0;
    float nearest = 9999;
    for (float angle : numAngles)
        if (std::abs(currAngle - angle) < nearest) {
            nearest = std::abs(currAngle - angle);
            target = angle;
        }
    for (float t = 0; t < 1; t += kSnapSpeed * Time::deltaTime()) {
        setRotation(Lerp(currAngle, target, t));
        co_await nextFrame();
    }
    // The loop ends without drawing t = 1, so the exact mark is set here. Only this settled angle
    // is shared; angles passed during a drag never count as an answer.
    setRotation(target);
    (innerPuzzle ? innerAngle : outerAngle) = target;
    if (DateCorrect() && !puzzleFinalized) {
        // Set before the ending starts, so a later snap cannot start it again; FinalDialBG reads
        // the same flag.
        puzzleFinalized = true;
        startSequence(LetThereBeLight());
    }
}

bool FinalSpinner::DateCorrect() {
    // Plain differences are enough because both answers lie far from the 0/360 seam.
    return std::abs(innerAngle - correctInnerAngle) < kDateTolerance &&
           std::abs(outerAngle - correctOuterAngle) < kDateTolerance;
}

Sequence FinalSpinner::LetThereBeLight() {
    // With the colliders off, the rings can no longer be turned while the ending runs.
    if (SceneObject* bg = puzzleBG.get().get())
        for (auto* collider : bg->getComponentsInChildren<Collider2D>(true)) collider->setEnabled(false);
    Light2D* light = finalLight.get() ? finalLight.get()->getComponent<Light2D>() : nullptr;
    float t = 0;
    if (light) light->intensity = 0;
    while (t < 1) {
        if (light) light->intensity = Lerp(0.0f, kFullIntensity, t);
        co_await nextFrame();
        t += kLightGrowth * Time::deltaTime();
    }

    setActive(black, true);
    // Only the sprites are switched off; the ring objects themselves stay active.
    hideSprite(circleIn);
    hideSprite(circleOut);
    setActive(letterIcon, false);
    setActive(menuIcon, false);
    if (Scene* scene = Engine::current().activeScene())
        if (SceneObject* beam = scene->find("FinalLightB")) beam->setActive(false);
    AudioSource* music = bgSound.get().get();
    // The fade starts from the volume now playing, so the music doesn't jump.
    const float v = music ? music->volume() : 0;
    t = 0;
    while (t < 1) {
        if (light) light->color = Lerp(Rgba{1, 1, 1, 1}, Rgba{0, 0, 0, 1}, t);
        if (music) music->setVolume(Lerp(v, 0.0f, t));
        co_await nextFrame();
        t += kDarkening * Time::deltaTime();
    }

    if (music) music->stop();
    setActive(ceiling, true);
    setActive(eyesOpening, true);
    AudioSource* monitor = heartMonitor.get().get();
    if (monitor) monitor->play();
    t = 0;
    while (t < 1) {
        if (monitor) monitor->setVolume(Lerp(0.0f, kHeartMonitorVolume, t));
        co_await nextFrame();
        t += kHeartMonitorRise * Time::deltaTime();
    }

    co_await seconds(kLastLook);
    InteractionController::SetTaviInteractingTrue(false, false);
    // The target scene and the credits flag are static fields, filled in before the loading scene
    // is requested.
    MenuCanvas::sceneToLoad = kTitleScene;
    MenuCanvas::loadCredits = true;
    Engine::current().loadScene(MenuCanvas::kLoadingScene);
    InteractionController::SetTaviInteractingFalse();
}

void FinalSpinner::validate(SceneCheck& check) const {
    if (numOfNumbers < 1) check.problem("numOfNumbers", "a ring needs at least one mark");
    const float answer = innerPuzzle ? correctInnerAngle : correctOuterAngle;
    bool reachable = false;
    // Repeats the mark spacing of awake. With 12 marks, 240 is mark 8, but 324.8 is 5.2° from the
    // nearest mark, 330, so an outer ring like that could never be solved.
    for (int i = 0; i < numOfNumbers; ++i)
        reachable = reachable || std::abs(static_cast<float>(i) * 360.0f / static_cast<float>(numOfNumbers) - answer) < kDateTolerance;
    if (!reachable) check.problem("numOfNumbers", "no mark of this ring lies within 3° of its answer");
    if (!object().getComponent<Collider2D>()) check.problem("", "a ring needs a collider to be turned");
}

namespace {
const ComponentRegistration<FinalSpinner> registration{"FinalSpinner", [](FieldList<FinalSpinner>& f) {
    f.add("numOfNumbers", &FinalSpinner::numOfNumbers).add("innerPuzzle", &FinalSpinner::innerPuzzle);
}};
} // namespace

} // namespace tavi
