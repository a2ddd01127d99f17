/*
 * Turns a dial with the pointer, reads it at each release as one entry of a code, and changes the
 * scene once the code is right. A press stops any swing back and fixes the offset between finger
 * and dial, drags turn dial and dots together through turnTo(), and the release reads the angle
 * before RotateBack() changes it. registerPush() files the entry and fades the dots. Once it sets
 * solving_, which nothing here clears, the pointer handlers and onEnable() do nothing and the dial
 * is left to PuzzleSolved().
 */
#include "puzzles/spinner/spinner_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "interaction/stone_interact.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "scenes/portal_controller.hpp"
#include "scenes/portal_interact.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/math.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace tavi {

namespace {

// keyAngles and correctSequence are not registered. currentSymbol is, so its value can come from
// outside this class and registerPush() has to check its range before using it as an index.
const ComponentRegistration<SpinnerController> registration{"SpinnerController", [](FieldList<SpinnerController>& f) {
    f.add("puzzleBG", &SpinnerController::puzzleBG)
        .add("crystalPortal", &SpinnerController::crystalPortal)
        .add("portalInteract", &SpinnerController::portalInteract)
        .add("dotIndicators", &SpinnerController::dotIndicators)
        .add("currAngle", &SpinnerController::currAngle)
        .add("startAngle", &SpinnerController::startAngle)
        .add("currentSequence", &SpinnerController::currentSequence)
        .add("currentSymbol", &SpinnerController::currentSymbol);
}};

constexpr float kSwingBackRate = 2;   // half a second
constexpr float kDotFadeRate = 2;     // half a second
constexpr double kBeforeTheSpin = 1;
constexpr float kSpinRate = 0.2f;     // five seconds
constexpr float kSpinDegrees = -1440; // four turns clockwise
// The tools of the roses: no longer needed once the way on is open.
constexpr std::array<const char*, 5> kToolsUsedUp{"BucketFull", "BucketEmpty", "InventoryRoseA", "InventoryRoseB",
                                                   "InventoryRoseC"};

// The pointer's angle about the screen's centre (whole pixels), y up.
float fingerAngle() {
    const Vec2 p = Input::mousePosition();
    const float x = p.x - static_cast<float>(Screen::width() / 2);
    // Subtracting the pointer's y from the centre's turns y upward: a pointer straight above the
    // centre gives 90, one straight below gives -90.
    const float y = static_cast<float>(Screen::height() / 2) - p.y;
    return std::atan2(y, x) * 180.0f / std::numbers::pi_v<float>;
}

// fmod keeps the sign of its input, so negative angles need a turn added: -90 becomes 270, while
// 450 becomes 90.
float wrap360(float angle) {
    const float a = std::fmod(angle, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

} // namespace

void SpinnerController::start() {
    clickSound = object().getComponent<AudioSource>();
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    // A missing bar is only logged; the puzzle still works, and PuzzleSolved() then skips taking
    // the tools.
    if (!inventoryInstance)
        Log::error("SpinnerController on '" + object().path() + "': no Inventory on a scene object \"Inventory\"");
}

// A dial closed in mid-swing (the back key) opens at rest, its dots as the
// entries so far say.
void SpinnerController::onEnable() {
    if (solving_) return;
    turnTo(0);
    // With two entries made, dots 0 and 1 are lit and the other three dark.
    for (int i = 0; i < kEntries; ++i) showDot(i, i < currentSymbol ? 1.0f : 0.0f);
}

void SpinnerController::turnTo(float angle) {
    turned_ = angle;
    object().setLocalEulerAngles({0, 0, angle});
    if (dotIndicators) dotIndicators->setLocalEulerAngles({0, 0, angle});
}

// A dial caught while it swings back is taken from where it is.
void SpinnerController::onPointerDown() {
    if (solving_) return;
    stopSequence(rotateBack_);
    currAngle = turned_;
    // The offset keeps the dial from jumping to the finger: pressed at 100° with the dial at 30°
    // it is 70, so a drag to 120° turns the dial to 50°.
    startAngle = fingerAngle() - turned_;
}

// The finger's angle jumps by 360° where it crosses the left of the
// centre; the dial follows the finger round instead, so that it swings back
// through the angle it was really turned.
void SpinnerController::onPointerDrag() {
    if (solving_) return;
    const float raw = fingerAngle() - startAngle;
    // Adds the whole turns that bring the new angle closest to the last one. With an offset of 0,
    // a finger going from 170° to -175° gives round(345 / 360) = 1 turn, so the dial goes on to
    // 185° and not back to -175°.
    currAngle = raw + 360.0f * std::round((currAngle - raw) / 360.0f);
    turnTo(currAngle);
}

void SpinnerController::onPointerUp() {
    if (solving_) return;
    if (clickSound) clickSound->play();
    // The symbol has to be read before the swing back alters the rotation. The entry may also
    // complete the code, hence the second look at solving_: a swing back would fight the final
    // spin over the same rotation.
    detectSymbol();
    if (!solving_) rotateBack_ = startSequence(RotateBack());
}

// The bound is strict: 59° still selects the symbol at 45°, 60° selects none. Symbols 45° apart
// with a reach of 15° never overlap, so the first match is the only one. A turn of -90° wraps to
// 270° and gives index 5.
std::optional<int> SpinnerController::SymbolAt(float angle) const {
    const float a = wrap360(angle);
    for (int i = 0; i < kSymbols; ++i)
        if (std::abs(static_cast<float>(keyAngles[static_cast<std::size_t>(i)]) - a) < kReach) return i;
    return std::nullopt;
}

void SpinnerController::detectSymbol() {
    if (const std::optional<int> symbol = SymbolAt(object().localEulerAngles().z)) registerPush(*symbol);
}

// Files symbol i in the current slot, then decides between solved, a full wrong row and a row
// still being filled. Unused slots hold -1, which equals no symbol, so a row with such a slot
// cannot match the code.
void SpinnerController::registerPush(int i) {
    if (currentSymbol < 0 || currentSymbol >= kEntries) currentSymbol = 0;
    currentSequence[static_cast<std::size_t>(currentSymbol)] = i;
    if (currentSequence == correctSequence) {
        // Set before anything else so that onPointerUp(), which is still running, starts no swing
        // back.
        solving_ = true;
        startSequence(PuzzleSolved());
        TurnOnNextIndicator();
    } else if (currentSymbol == kEntries - 1) {
        // The fifth dot was not lit for this entry, but its fade also starts from full alpha, so
        // it shows up briefly and goes out with the other four.
        TurnOffIndicators();
        currentSymbol = 0;
        currentSequence.fill(-1);
    } else {
        // Must come before the increment, since the dot to light is the one at currentSymbol.
        TurnOnNextIndicator();
        ++currentSymbol;
    }
}

void SpinnerController::TurnOnNextIndicator() {
    const auto i = static_cast<std::size_t>(currentSymbol);
    // A fade still running on this dot would keep writing its alpha against the new one.
    stopSequence(dotFades_[i]);
    dotFades_[i] = startSequence(FadeTo(0, 1, currentSymbol));
}

void SpinnerController::TurnOffIndicators() {
    for (int i = 0; i < kEntries; ++i) {
        stopSequence(dotFades_[static_cast<std::size_t>(i)]);
        dotFades_[static_cast<std::size_t>(i)] = startSequence(FadeTo(1, 0, i));
    }
}

void SpinnerController::showDot(int dot, float alpha) {
    if (!dotIndicators || dot >= static_cast<int>(dotIndicators->childCount())) return;
    if (auto* sprite = dotIndicators->child(static_cast<std::size_t>(dot)).getComponent<SpriteRenderer>())
        sprite->color = Rgba{1, 1, 1, alpha};
}

Sequence SpinnerController::FadeTo(float from, float to, int dot) {
    for (float t = 0; t < 1; t += kDotFadeRate * Time::deltaTime()) {
        showDot(dot, Lerp(from, to, t));
        co_await nextFrame();
    }
    // The loop ends once t reaches 1 without drawing that step, so the exact end value is set
    // here.
    showDot(dot, to);
}

// Always to rest, the way it came: also from just past 0°, where the dial
// could otherwise take a needless extra turn.
Sequence SpinnerController::RotateBack() {
    // currAngle is not wrapped, so a dial turned 400° unwinds all 400°. A press without a drag has
    // set it to the dial's present angle, so the swing goes on from there.
    const float from = currAngle;
    for (float t = 0; t < 1; t += kSwingBackRate * Time::deltaTime()) {
        turnTo(Lerp(from, 0.0f, t));
        co_await nextFrame();
    }
    turnTo(0);
}

// Runs the ending in order: block input, wait, spin, open the portal, record the result, free
// Tavi, take the tools, close the overlay. Completion is recorded only after the wait and the
// spin, about six seconds after the last entry.
Sequence SpinnerController::PuzzleSolved() {
    if (puzzleBG)
        for (Collider2D* c : puzzleBG->getComponents<Collider2D>()) c->setEnabled(false);
    for (Collider2D* c : object().getComponents<Collider2D>()) c->setEnabled(false);
    // The wait leaves time for the last dot's half-second fade before the dots start to spin with
    // the dial.
    co_await seconds(kBeforeTheSpin);
    for (float t = 0; t < 1; t += kSpinRate * Time::deltaTime()) {
        // t enters twice, so the angle is -1440 * t * t and the spin gathers speed: -90° at a
        // quarter of the time, -360° at half.
        turnTo(Lerp(0.0f, kSpinDegrees * t, t));
        co_await nextFrame();
    }
    // Four whole turns end where they began, so going to 0 makes no visible jump.
    turnTo(0);
    if (portalInteract)
        if (auto* tappable = portalInteract->getComponent<PortalInteract>()) tappable->portalActivated = true;
    if (crystalPortal)
        if (auto* portal = crystalPortal->getComponent<PortalController>()) portal->showPortal();
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kSpinnerPuzzle);
    InteractionController::SetTaviInteractingFalse();
    if (inventoryInstance)
        for (const char* tool : kToolsUsedUp)
            if (inventoryInstance->ItemIsInInventory(tool)) inventoryInstance->RemoveItemFromInventory(tool);
    if (puzzleBG) {
        StoneInteract::RetireOpenersOf(*puzzleBG);
        puzzleBG->setActive(false);
    }
}

// SpinningPuzzleBG looks for "Front" in the names under the pointer, so a dial named otherwise
// would have its turns taken for taps on the background.
void SpinnerController::validate(SceneCheck& check) const {
    if (object().name().find("Front") == std::string::npos)
        check.problem("", "the dial's object is named with \"Front\", as \"SpinnerFront\"");
    if (!object().getComponent<Collider2D>()) check.problem("", "the dial needs a collider to be turned by");
    if (!puzzleBG) check.problem("puzzleBG", "names no overlay");
    if (!crystalPortal || !crystalPortal->getComponent<PortalController>())
        check.problem("crystalPortal", "must name the portal that opens, with a PortalController");
    if (!portalInteract || !portalInteract->getComponent<PortalInteract>())
        check.problem("portalInteract", "must name the portal's tappable, with a PortalInteract");
    if (!dotIndicators || dotIndicators->childCount() != kEntries)
        check.problem("dotIndicators", "must name the five indicator dots' parent");
    if (currentSymbol < 0 || currentSymbol >= kEntries) check.problem("currentSymbol", "must be 0 to 4");
}

} // namespace tavi
