/*
 * Turns a slide round a ring into arcs and lit dots, and judges the result on release. A press
 * clears the ring and picks the start indicator; a drag becomes an angle, ZoneAt turns that into
 * an indicator or a segment, and dragStep picks the direction, moves the arc under the finger and
 * settles the one behind it. The dots' active flags are the record of the trace, so the release
 * reads them before it clears them. It then sets this disc's mark in the MoverPuzzleBG and reports
 * the ended attempt there.
 */
#include "puzzles/mover/mover_puzzle.hpp"

#include "puzzles/mover/mover_puzzle_bg.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace tavi {

namespace {

// moverBGCode is not among these fields: start() derives it from puzzleController.
const ComponentRegistration<MoverPuzzle> registration{"MoverPuzzle", [](FieldList<MoverPuzzle>& f) {
    f.add("subPuzzleNum", &MoverPuzzle::subPuzzleNum)
        .add("puzzleController", &MoverPuzzle::puzzleController)
        .add("indicators", &MoverPuzzle::indicators)
        .add("segments", &MoverPuzzle::segments)
        .add("whiteDots", &MoverPuzzle::whiteDots)
        .add("segmentMasks", &MoverPuzzle::segmentMasks)
        .add("segmentLeft", &MoverPuzzle::segmentLeft)
        .add("segmentRight", &MoverPuzzle::segmentRight)
        .add("correctActiveDotSequence", &MoverPuzzle::correctActiveDotSequence)
        .add("correctInactiveDotSequence", &MoverPuzzle::correctInactiveDotSequence)
        .add("currIndicatorNum", &MoverPuzzle::currIndicatorNum)
        .add("startIndicatorNum", &MoverPuzzle::startIndicatorNum)
        .add("dragStartedAtIndicator", &MoverPuzzle::dragStartedAtIndicator)
        .add("stopCircling", &MoverPuzzle::stopCircling)
        .add("draggingRight", &MoverPuzzle::draggingRight)
        .add("draggingLeft", &MoverPuzzle::draggingLeft);
}};

constexpr int kN = MoverPuzzle::kPoints;
// Out of sight: where arcs wait (local to the disc) and where a new
// direction sends them (in the world).
constexpr Vec3 kAwayLocal{-100, -100, 0};
constexpr Vec3 kAwayWorld{-100, 100, 0};
// Subtracted from an angle on the ring to get an arc's rotation, one value for each arc sprite: at
// the top, 90 degrees, a clockwise arc is turned by 0 and a counter-clockwise one by -45.
constexpr int kClockwiseCorrection = 90;
constexpr int kCounterCorrection = 135;

// The C++ remainder keeps the sign of the dividend, so -1 % 8 is -1; adding 8 and reducing again
// gives 7, while 8 gives 0.
int wrap(int i) { return ((i % kN) + kN) % kN; }

float degrees(Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>; }

// The pointer about the screen's centre in whole pixels, y up.
Vec2 fromScreenCentre() {
    const Vec2 p = Input::mousePosition();
    return {p.x - static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2) - p.y};
}

} // namespace

MoverPuzzle::Zone MoverPuzzle::ZoneAt(float a) {
    // Indicator 6 straddles the jump of atan2 between 180 and -180, so it is tested apart from the
    // ascending table.
    if (a < -175 || a >= 175) return {6, -1};
    // Upward from -175: segment 6, indicator 5, segment 5, ... indicator 7, segment 7.
    static constexpr std::array<float, 15> bounds{-140, -130, -95, -85, -50, -40, -5, 5,
                                                  40,   50,   85,  95,  130, 140, 175};
    static constexpr std::array<Zone, 15> zones{{{-1, 6}, {5, -1}, {-1, 5}, {4, -1}, {-1, 4}, {3, -1},
                                                 {-1, 3}, {2, -1}, {-1, 2}, {1, -1}, {-1, 1}, {0, -1},
                                                 {-1, 8}, {7, -1}, {-1, 7}}};
    // The first bound above the angle wins: 90 stops at 95 and gives indicator 0, 60 stops at 85
    // and gives segment 1. Segment k lies between indicators k - 1 and k, and segment 8 closes the
    // ring from 7 to 0.
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (a < bounds[i]) return zones[i];
    return {6, -1};
}

void MoverPuzzle::start() {
    if (puzzleController) moverBGCode = puzzleController->getComponent<MoverPuzzleBG>();
}

std::vector<int> MoverPuzzle::litDots() const {
    std::vector<int> lit;
    for (int i = 0; i < kN; ++i)
        if (whiteDots[i] && whiteDots[i]->activeSelf()) lit.push_back(i);
    return lit;
}

// Accepts numbers just off the ring, since callers pass segment 8 or a neighbour of the current
// indicator: 8 reaches dot 0, -1 reaches dot 7.
void MoverPuzzle::showDot(int i, bool shown) {
    if (whiteDots[wrap(i)]) whiteDots[wrap(i)]->setActive(shown);
}

void MoverPuzzle::sendAway(int arc, Vec3 where, bool world) {
    SceneObject* s = segments[wrap(arc)].get();
    if (!s) return;
    if (world)
        s->setPosition(where);
    else
        s->setLocalPosition(where);
}

void MoverPuzzle::onPointerDown() {
    if (moverBGCode && moverBGCode->animatingStage) {
        dragStartedAtIndicator = false;
        return;
    }
    // The ring is cleared even if the press then reaches no indicator; startIndicator stays null
    // in that case and the drag that follows is ignored.
    for (int j = 0; j < kN; ++j) sendAway(j, kAwayLocal, false);
    currIndicator = nullptr;
    startIndicator = nullptr;
    const Vec3 p = Input::pointerWorldPoint();
    const Vec2 pointer{p.x, p.y};
    for (int i = 0; i < kN; ++i) {
        showDot(i, false);
        if (!indicators[i]) continue;
        const Vec3 at = indicators[i]->position();
        if (Distance(Vec2{at.x, at.y}, pointer) < kStartReach) {
            startIndicator = indicators[i];
            startIndicatorNum = i;
            currIndicator = indicators[i];
            currIndicatorNum = i;
            showDot(i, true);
        }
    }
    dragStartedAtIndicator = static_cast<bool>(startIndicator);
    draggingRight = draggingLeft = false;
    stopCircling = false;
}

void MoverPuzzle::onPointerDrag() {
    if (!dragStartedAtIndicator || stopCircling) return;
    const Vec2 v = fromScreenCentre();
    dragStep(degrees(v), v.normalized());
}

// Runs on every drag step in a segment next to the start, so the finger can go back over the start
// and set off the other way. All arcs are sent away here; dragStep then lays the current one again
// with the new angleCorrection.
void MoverPuzzle::chooseDirection(bool clockwise) {
    draggingRight = clockwise;
    draggingLeft = !clockwise;
    angleCorrection = clockwise ? kClockwiseCorrection : kCounterCorrection;
    for (int i = 0; i < kN; ++i) {
        sendAway(i, kAwayWorld, true);
        if (!segments[i]) continue;
        // Arcs further along the trace get the higher order, with a gap of two so that each mask
        // can bracket its own arc alone. Clockwise, arc 2 gets 5 + 62 = 67 and its mask 66 to 68,
        // while its neighbours are at 65 and 69.
        const int order = clockwise ? 2 * i + 1 : 15 - 2 * i;
        if (auto* r = segments[i]->getComponent<SpriteRenderer>()) {
            r->sprite = clockwise ? segmentRight : segmentLeft;
            r->sortingOrder = order + MoverPuzzleBG::kArcOrderBase;
        }
        if (segmentMasks[i])
            if (auto* m = segmentMasks[i]->getComponent<SpriteMask>()) {
                m->backSortingOrder = order - 1 + MoverPuzzleBG::kArcOrderBase;
                m->frontSortingOrder = order + 1 + MoverPuzzleBG::kArcOrderBase;
            }
    }
}

void MoverPuzzle::dragStep(float angle, Vec2 towardPointer) {
    const Zone zone = ZoneAt(angle);
    currIndicatorNum = zone.indicator;
    activeSegment = zone.segment;
    const int s = startIndicatorNum;
    const int k = zone.segment;

    // The two segments touching the start decide the direction: from indicator 3, segment 4 is
    // clockwise and segment 3 counter-clockwise. From indicator 0 these are segments 1 and 8,
    // hence the extra test.
    if (k != -1) {
        if (k == s + 1) chooseDirection(true);
        else if (k == s || (k == kN && s == 0)) chooseDirection(false);
    }
    if (!draggingRight && !draggingLeft) return;

    if (zone.indicator != -1) {
        const int i = zone.indicator;
        if (draggingRight) {
            // The trace ends one indicator short of a full circle: clockwise from 0, indicator 7
            // gives wrap(8) = 0, and further drags are ignored until the next release or press.
            if (wrap(i + 1) == s) stopCircling = true;
            showDot(i, true);
            currIndicator = indicators[i];
            if (i != s) {
                snap();
                showPreviousDot();
            }
        } else {
            if (wrap(i - 1) == s) stopCircling = true;
            showDot(i, true);
            currIndicator = indicators[i];
        }
        return;
    }

    // A zone without an indicator has a segment from 1 to 8, so k - 1 is a valid index here.
    currIndicatorNum = k - 1;
    currIndicator = indicators[k - 1];
    const bool atStart = k - 1 == s;
    if (draggingRight) {
        // The dot ahead of the finger goes dark, so sliding back over an indicator takes its dot
        // out of the trace.
        showDot(k, false);
        if (!atStart) {
            snap();
            showPreviousDot();
        }
    } else {
        showDot(k - 1, false);
        // In the first segment counter-clockwise of the start no earlier arc exists to settle.
        const bool startsCounterSegment = k == s || (k == kN && s == 0);
        if (!atStart && !startsCounterSegment) {
            snap();
            showPreviousDot();
        }
    }
    // The arc under the finger follows it round the ring.
    if (SceneObject* arc = segments[currIndicatorNum].get()) {
        arc->setLocalPosition(Vec3{towardPointer.x, towardPointer.y, 0} * kArcRadius);
        arc->setLocalEulerAngles({0, 0, angle - static_cast<float>(angleCorrection)});
    }
}

// Clears the arcs outside the traced stretch and settles the last finished arc. Indicators and
// arcs must share a local frame centred on the ring, because an indicator's local position serves
// both as the arc's place and as its angle.
void MoverPuzzle::snap() {
    const int c = currIndicatorNum, s = startIndicatorNum;
    // The second form of each test is for a trace that crosses from 7 to 0: clockwise from 6 with
    // the current indicator at 1, arcs 6, 7 and 0 stay.
    const auto kept = [&](int j) {
        if (draggingRight) return s < c ? (j >= s && j <= c) : (j >= s || j <= c - 1);
        return c < s ? (j >= c && j <= s) : (j >= c || j <= s - 1);
    };
    for (int j = 0; j < kN; ++j)
        if (!kept(j)) sendAway(j, kAwayWorld, true);
    // A finished arc sits at the indicator where it ends: with the current indicator at 3,
    // clockwise that is arc 2 at indicator 3, counter-clockwise arc 4 at indicator 4.
    const int arc = draggingRight ? wrap(c - 1) : wrap(c + 1);
    const int at = draggingRight ? c : wrap(c + 1);
    SceneObject* a = segments[arc].get();
    if (!a || !indicators[at]) return;
    const Vec3 p = indicators[at]->localPosition();
    a->setLocalPosition(p);
    a->setLocalEulerAngles({0, 0, degrees(Vec2{p.x, p.y}) - static_cast<float>(angleCorrection)});
}

// Also makes up for a fast finger that jumped over an indicator's narrow window between two drag
// events: clockwise at indicator 3, dot 2 is lit even if zone 2 was never seen.
void MoverPuzzle::showPreviousDot() {
    showDot(draggingRight ? currIndicatorNum - 1 : currIndicatorNum + 1, true);
}

void MoverPuzzle::hideAll() {
    for (int j = 0; j < kN; ++j) {
        sendAway(j, kAwayLocal, false);
        showDot(j, false);
    }
}

void MoverPuzzle::onPointerUp() {
    stopCircling = false;
    const std::vector<int> lit = litDots();
    const auto isLit = [&](int d) { return std::find(lit.begin(), lit.end(), d) != lit.end(); };
    const bool right = std::all_of(correctActiveDotSequence.begin(), correctActiveDotSequence.end(), isLit) &&
                       std::none_of(correctInactiveDotSequence.begin(), correctInactiveDotSequence.end(), isLit);
    // Set before SubpuzzleCompleted below, which reads the marks for disc 4. A wrong trace leaves
    // the mark as it was. subPuzzleNum must be 1 to 4, as it indexes the array unchecked.
    if (right && moverBGCode) moverBGCode->subPuzzlesCorrect[static_cast<std::size_t>(subPuzzleNum - 1)] = true;
    if (!dragStartedAtIndicator) return;
    hideAll();
    dragStartedAtIndicator = false;
    const int s = startIndicatorNum, c = currIndicatorNum;
    // Counter-clockwise, the finger must be past the next indicator; the
    // comparison wraps so that a trace from indicator 0 obeys it too.
    const bool counts = (draggingRight && s != c) || (draggingLeft && c != -1 && s != wrap(c + 1));
    // Too short a trace has its ring cleared but leaves the disc open for another press:
    // counter-clockwise from 0, segment 8 gives c = 7 and wrap(8) = 0, which does not count.
    if (!counts) return;
    if (moverBGCode) moverBGCode->SubpuzzleCompleted(subPuzzleNum);
    if (auto* sound = object().getComponent<AudioSource>()) sound->play();
    // The disc takes no further presses until MoverPuzzleBG::BringBack enables its collider again.
    if (auto* collider = object().getComponent<Collider2D>()) collider->setEnabled(false);
}

void MoverPuzzle::validate(SceneCheck& check) const {
    if (subPuzzleNum < 1 || subPuzzleNum > MoverPuzzleBG::kTracingDiscs)
        check.problem("subPuzzleNum", "must be 1 to 4");
    if (!puzzleController || !puzzleController->getComponent<MoverPuzzleBG>())
        check.problem("puzzleController", "names no overlay with a MoverPuzzleBG");
    for (int i = 0; i < kN; ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        if (!indicators[i]) check.problem("indicators" + n, "names no indicator");
        if (!segments[i] || !segments[i]->getComponent<SpriteRenderer>())
            check.problem("segments" + n, "names no arc with a sprite");
        if (!whiteDots[i]) check.problem("whiteDots" + n, "names no dot");
        if (!segmentMasks[i] || !segmentMasks[i]->getComponent<SpriteMask>())
            check.problem("segmentMasks" + n, "names no sprite mask");
    }
    for (int d : correctActiveDotSequence)
        if (d < 0 || d >= kN) check.problem("correctActiveDotSequence", "a dot is 0 to 7");
    for (int d : correctInactiveDotSequence)
        if (d < 0 || d >= kN) check.problem("correctInactiveDotSequence", "a dot is 0 to 7");
}

} // namespace tavi
