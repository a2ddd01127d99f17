/*
 * Runs a puzzle in which small stars must be popped in ascending order of the numbers in their
 * names. Each pop is recorded and may bring out further stars; when the last one is gone, the
 * order is judged, and either the puzzle starts over or a great star appears. A tap on that star
 * splits it and frees a gem to pick up. The lists stars, originalStarScales and pulseScripts share
 * one index, the star's place in its container. Opening the puzzle again brings interrupted
 * animations to their end state.
 */
#include "puzzles/space/space_puzzle_bg.hpp"

#include "effects/pulse.hpp"
#include "interaction/pick_up_in_puzzle.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/souls/astronomer.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace tavi {

namespace {
// Searching backwards from position 0 can match only at the very start, so the rest of the name is
// not scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// After so many pops of an attempt these stars (list indices) come out.
struct Reveal {
    int pops;
    int first;
    int last;
};
// The ranges are inclusive and cover indices 3 to 14 without gap or overlap. After the 1st pop
// stars 3 and 4 appear, after the 3rd star 5, after the 5th stars 6 to 8. They are places in the
// list, not the numbers in the names.
constexpr std::array<Reveal, 7> kReveals{{{1, 3, 4}, {3, 5, 5}, {5, 6, 8}, {8, 9, 9}, {10, 10, 12}, {11, 13, 13},
                                          {12, 14, 14}}};
} // namespace

// Reads at most the last two digits: "Star7" gives 7, "Star12" gives 12, and a name not ending in
// a digit gives -1. The cast is needed because isdigit is undefined for negative char values.
int SpacePuzzleBG::StarNumber(const std::string& name) {
    const std::size_t n = name.size();
    if (n == 0 || !std::isdigit(static_cast<unsigned char>(name[n - 1]))) return -1;
    const int last = name[n - 1] - '0';
    if (n >= 2 && std::isdigit(static_cast<unsigned char>(name[n - 2]))) return 10 * (name[n - 2] - '0') + last;
    return last;
}

// Falls evenly with the number of stars popped before this one: 0 gives 1.5, 7 gives 1.0 and 14
// gives 0.5.
float SpacePuzzleBG::PopPitch(int popped) { return 1.5f - static_cast<float>(popped) / 14; }

void SpacePuzzleBG::onFirstFrame() {
    starPops = object().getComponents<AudioSource>();
    destructionOrder.clear();
    stars.clear();
    originalStarScales.clear();
    pulseScripts.clear();
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kSpaceGemFound)) destroy();
    // When the puzzle is already solved the star lists stay empty, so the ResetPuzzle() call below
    // has no star to bring back.
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kSpacePuzzle)) {
        puzzleCompleted = true;
        showSplit();
        // The small stars go with their container at the end of the frame.
        if (starContainer) starContainer->destroy();
    } else if (starContainer) {
        for (std::size_t i = 0; i < starContainer->childCount(); ++i) {
            SceneObject& star = starContainer->child(i);
            stars.push_back(&star);
            originalStarScales.push_back(star.localScale().x);
            // A null Pulse is stored as well, which keeps the three lists aligned.
            pulseScripts.push_back(star.getComponent<Pulse>());
        }
    }
    ResetPuzzle();
    // Set after the first reset, so that ActivateStars() puts the opening stars in place at once
    // instead of growing them.
    started_ = true;
}

// A close in the middle of an animation stops it: whatever it was doing is
// finished at once when the sky is seen again.
void SpacePuzzleBG::onOpen() {
    if (!started_) return;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        SceneObject* star = stars[i];
        if (!star->activeSelf()) continue;
        const auto* collider = star->getComponent<Collider2D>();
        // A star that is active but has its collider off was popped and still shrinking, so it is
        // hidden for good. Any other active star may have been growing: it gets its full size, and
        // its pulse, which ShowStar() had stopped, runs again.
        if (collider && !collider->enabled()) {
            star->setLocalScale({0, 0, 1});
            star->setActive(false);
        } else {
            star->setLocalScale({originalStarScales[i], originalStarScales[i], 1});
            if (pulseScripts[i]) pulseScripts[i]->stopPulsing = false;
        }
    }
    if (puzzleFinalized) showSplit();
}

// Begins a new attempt: the record of pops is emptied, the opening stars return and the later ones
// disappear until enough pops bring them out.
void SpacePuzzleBG::ResetPuzzle() {
    destructionOrder.clear();
    numOfDestroyedStars = 0;
    ActivateStars(0, kFirstStars - 1);
    DeactivateStars(kFirstStars, static_cast<int>(stars.size()) - 1);
}

void SpacePuzzleBG::ActivateStars(int start, int end) {
    // Both ends are clamped to the list, so a range from kReveals may reach past a shorter list,
    // and an empty list does nothing.
    for (int i = std::max(start, 0); i <= end && i < static_cast<int>(stars.size()); ++i) {
        const auto index = static_cast<std::size_t>(i);
        SceneObject* star = stars[index];
        // Popping a star turned its collider off, so it must be turned on again for the star to
        // take taps.
        enableCollider(star, true);
        if (started_ && object().activeInHierarchy()) {
            startSequence(ShowStar(star, index));
        } else {
            star->setActive(true);
            star->setLocalScale({originalStarScales[index], originalStarScales[index], 1});
        }
    }
}

void SpacePuzzleBG::DeactivateStars(int start, int end) {
    for (int i = std::max(start, 0); i <= end && i < static_cast<int>(stars.size()); ++i) {
        SceneObject* star = stars[static_cast<std::size_t>(i)];
        star->setLocalScale({0, 0, 0});
        star->setActive(false);
        // Leaves the star at zero width and height, as HideStar() does, so a later ShowStar()
        // grows it from nothing.
        star->setLocalScale({0, 0, 1});
    }
}

Sequence SpacePuzzleBG::ShowStar(SceneObject* star, std::size_t i) {
    Pulse* pulse = pulseScripts[i];
    if (pulse) pulse->stopPulsing = true;
    star->setActive(true);
    const float s = originalStarScales[i];
    for (float t = 0; t < 1; t += kStarRate * Time::deltaTime()) {
        // Starts from the present scale each frame, not from a fixed beginning, so the star closes
        // in on its size by a growing share of what is left. The loop ends once t reaches 1, after
        // about 1 / kStarRate seconds, and the line after it sets the exact size.
        star->setLocalScale(Slerp(star->localScale(), {s, s, 1}, t));
        co_await nextFrame();
    }
    star->setLocalScale({s, s, 1});
    if (pulse) pulse->stopPulsing = false;
}

Sequence SpacePuzzleBG::HideStar(SceneObject* star) {
    for (float t = 0; t < 1; t += kStarRate * Time::deltaTime()) {
        star->setLocalScale(Slerp(star->localScale(), {0, 0, 0}, t));
        co_await nextFrame();
    }
    star->setLocalScale({0, 0, 1});
    star->setActive(false);
}

// Stars and gem are looked for before the background, since one release can hit several objects at
// once and a hit on "BG" closes the puzzle. The result tells whether the release was used.
bool SpacePuzzleBG::onRelease(const std::vector<SceneObject*>& hits) {
    if (hits.empty()) return false;
    if (!puzzleCompleted) {
        for (SceneObject* hit : hits) {
            if (startsWith(hit->name(), "Star")) {
                popStar(*hit);
                return true;
            }
        }
    } else {
        for (SceneObject* hit : hits) {
            // Once the split has begun, a hit on the great star is passed over, so a gem among the
            // same hits still gets its turn.
            if (contains(hit->name(), "Star") && !puzzleFinalized) {
                startSequence(FinalizePuzzle());
                return true;
            }
            if (contains(hit->name(), "Gem")) {
                if (auto* pickUp = hit->getComponent<PickUpInPuzzle>()) pickUp->PickUpObject();
                return true;
            }
        }
    }
    for (const SceneObject* hit : hits) {
        if (contains(hit->name(), "BG")) {
            HidePuzzle();
            return true;
        }
    }
    return false;
}

// A popped star shrinks away and takes no second tap meanwhile.
void SpacePuzzleBG::popStar(SceneObject& star) {
    enableCollider(&star, false);
    RegisterStarDestruction(StarNumber(star.name()));
    startSequence(HideStar(&star));
}

void SpacePuzzleBG::RegisterStarDestruction(int number) {
    if (!starPops.empty()) {
        // The pops take turns on the audio sources, so a quick next pop need not cut off the one
        // before. The modulo keeps the index valid if there are fewer sources than kPopSources.
        AudioSource* pop = starPops[static_cast<std::size_t>(currAudioSource) % starPops.size()];
        // Uses the count before it is raised, so the first pop of an attempt sounds at 1.5.
        pop->setPitch(PopPitch(numOfDestroyedStars));
        pop->play();
    }
    currAudioSource = currAudioSource + 1 == kPopSources ? 0 : currAudioSource + 1;
    ++numOfDestroyedStars;
    destructionOrder.push_back(number);
    for (const Reveal& r : kReveals)
        if (r.pops == numOfDestroyedStars) ActivateStars(r.first, r.last);
    // The order is judged only when every star is popped; a wrong pop goes unremarked until then.
    if (numOfDestroyedStars != static_cast<int>(stars.size())) return;
    if (ascending()) {
        puzzleCompleted = true;
        if (starFinal) starFinal->setActive(true);
    } else {
        ResetPuzzle();
    }
}

// Equal neighbours are allowed: 3, 5, 5, 8 passes, while 3, 5, 4 fails at the 4.
bool SpacePuzzleBG::ascending() const {
    int before = -1;
    for (int n : destructionOrder) {
        if (n < before) return false;
        before = n;
    }
    return true;
}

Sequence SpacePuzzleBG::FinalizePuzzle() {
    // Set before the first wait, so a second tap cannot start the split again. The solution is
    // also saved before the animation, so closing the puzzle midway does not lose it; onOpen()
    // then shows the finished split.
    puzzleFinalized = true;
    enableCollider(&object(), false);
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kSpacePuzzle);
    Astronomer::SpacePuzzleSolved(object().scene());
    SceneObject* back = backHalf();
    SceneObject* front = frontHalf();
    if (!back || !front) co_return;
    const Vec3 backFrom = back->localPosition();
    const Vec3 frontFrom = front->localPosition();
    if (auto* split = front->getComponent<AudioSource>()) split->play();
    for (float t = 0; t < 1; t += kSplitRate * Time::deltaTime()) {
        // Unlike the star scales, this starts from the position remembered before the loop, so t
        // measures the whole way. The back half goes to the left and the front half to the right.
        back->setLocalPosition(Slerp(backFrom, {-kHalfApart, 0, 0}, t));
        front->setLocalPosition(Slerp(frontFrom, {kHalfApart, 0, 0}, t));
        co_await nextFrame();
    }
    // The gem takes taps only after the halves have moved apart.
    enableCollider(gem(), true);
    enableCollider(&object(), true);
}

// The great star as it stays once split: halves apart, the gem to be taken.
void SpacePuzzleBG::showSplit() {
    if (!starFinal) return;
    starFinal->setActive(true);
    // Absolute positions make this repeatable: onFirstFrame() and onOpen() can both call it
    // without pushing the halves further apart.
    if (SceneObject* back = backHalf()) back->setLocalPosition({-kHalfApart, 0, 0});
    if (SceneObject* front = frontHalf()) front->setLocalPosition({kHalfApart, 0, 0});
    enableCollider(gem(), true);
    enableCollider(&object(), true);
}

// The parts of the great star are found by child order, not by name: front half first, back half
// second, and the gem as the back half's first child. A missing part gives null.
SceneObject* SpacePuzzleBG::frontHalf() const {
    return starFinal && starFinal->childCount() > 0 ? &starFinal->child(0) : nullptr;
}

SceneObject* SpacePuzzleBG::backHalf() const {
    return starFinal && starFinal->childCount() > 1 ? &starFinal->child(1) : nullptr;
}

SceneObject* SpacePuzzleBG::gem() const {
    SceneObject* back = backHalf();
    return back && back->childCount() > 0 ? &back->child(0) : nullptr;
}

// Accepts null and objects without a collider, so the result of gem() can be passed in unchecked.
void SpacePuzzleBG::enableCollider(SceneObject* o, bool on) const {
    if (!o) return;
    if (auto* collider = o->getComponent<Collider2D>()) collider->setEnabled(on);
}

void SpacePuzzleBG::onValidate(SceneCheck& check) const {
    if (!starContainer) {
        check.problem("starContainer", "names the parent of the small stars");
    } else {
        for (std::size_t i = 0; i < starContainer->childCount(); ++i) {
            const SceneObject& star = starContainer->child(i);
            // The number in the name is what the order check compares, and onRelease() knows a
            // small star by its name's beginning, so both parts of the name matter.
            if (!startsWith(star.name(), "Star") || StarNumber(star.name()) < 0)
                check.problem("starContainer", "a small star is named \"Star\" and its number, as \"Star12\": '" +
                                                   star.name() + "'");
            if (!star.getComponent<Collider2D>() || !star.getComponent<Pulse>())
                check.problem("starContainer", "the star '" + star.name() + "' needs a collider and a Pulse");
        }
    }
    const SceneObject* back = backHalf();
    if (!starFinal || !frontHalf() || !back || !gem())
        check.problem("starFinal", "the great star's first child is its front half, its second the back half "
                                   "holding the gem as its first child");
    else if (!gem()->getComponent<PickUpInPuzzle>() || !contains(gem()->name(), "Gem"))
        check.problem("starFinal", "the gem is named with \"Gem\" and has a PickUpInPuzzle");
    if (object().getComponents<AudioSource>().size() < static_cast<std::size_t>(kPopSources))
        check.problem("", "the sky needs three audio sources for its pops");
    if (!object().getComponent<BoxCollider2D>()) check.problem("", "the sky needs a box collider of its own");
}

namespace {
const ComponentRegistration<SpacePuzzleBG, PuzzleBG> registration{
    "SpacePuzzleBG", [](FieldList<SpacePuzzleBG>& f) {
        f.add("starContainer", &SpacePuzzleBG::starContainer)
            .add("starFinal", &SpacePuzzleBG::starFinal)
            .add("numOfDestroyedStars", &SpacePuzzleBG::numOfDestroyedStars)
            .add("destructionOrder", &SpacePuzzleBG::destructionOrder)
            .add("puzzleCompleted", &SpacePuzzleBG::puzzleCompleted)
            .add("puzzleFinalized", &SpacePuzzleBG::puzzleFinalized);
    }};
} // namespace

} // namespace tavi
