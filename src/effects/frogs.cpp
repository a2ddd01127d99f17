/*
 * Plays a group of frogs that blink at random and croak a fixed tune when Tavi comes close. The
 * frame update watches her distance and starts the tune as a sequence, which clears animating when
 * it ends; the fixed step counts separately towards the next blink. Both reach the frogs through
 * lists filled at the start, where one index means the same child in each.
 */
#include "effects/frogs.hpp"

#include "journal/journal_clue.hpp"
#include "settings/captions.hpp"
#include "world/tavi_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/random.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

namespace {
int drawQuackTime() { return Random::range(Frogs::kBlinkMin, Frogs::kBlinkEnd); }
} // namespace

// A child without the component still gets an entry, a null one, so that an index in
// animationOrder keeps naming the same child; users test each pointer.
void Frogs::start() {
    quackTime = drawQuackTime();
    frogs.clear();
    frogAudioSources.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject& frog = object().child(i);
        frogs.push_back(frog.getComponent<Animator>());
        frogAudioSources.push_back(frog.getComponent<AudioSource>());
    }
}

void Frogs::update() {
    const Vec3 tavi = TaviController::TavisPosition;
    // This test reads taviLeft as the frame before left it, so it must come before the next line,
    // which clears taviLeft once she is within kNear of the marker. Without a frogDot it stays
    // false after the first frame.
    if (!animating && taviLeft && Distance(tavi, object().position()) <= kNear) startAnimation();
    taviLeft = frogDot && Distance(tavi, frogDot->position()) > kNear;
}

void Frogs::startAnimation() {
    animating = true;
    startSequence(Croak());
}

Sequence Frogs::Croak() {
    for (std::size_t step = 0; step < animationOrder.size(); ++step) {
        const auto frog = static_cast<std::size_t>(animationOrder[step]);
        if (frog < frogs.size()) {
            if (frogs[frog]) frogs[frog]->setTrigger("quack");
            if (frogAudioSources[frog]) frogAudioSources[frog]->play();
            // Frog 0 sits left of the pond, 1 right, 2 up, 3 down.
            constexpr char kSides[] = {'L', 'R', 'U', 'D'};
            if (frog < std::size(kSides))
                Captions::show(Captions::croak(kSides[frog]), frogs[frog] ? &frogs[frog]->object() : &object());
        }
        // Waits even when the step named no frog, so the tune keeps its rhythm; the eight waits
        // add up to 6 s.
        co_await seconds(kWaits[step]);
    }
    animating = false;
    if (auto* clue = object().getComponent<JournalClue>()) clue->See();
}

void Frogs::fixedUpdate() {
    if (++frameCounter <= quackTime) return;
    frameCounter = 0;
    quackTime = drawQuackTime();
    const float r = Random::value();
    // The last frog never blinks.
    const int blinkers = static_cast<int>(frogs.size()) - 1;
    // With a single frog or none, the range below would be empty.
    if (blinkers < 1) return;
    Animator* frog = frogs[static_cast<std::size_t>(Random::range(0, blinkers))];
    if (frog) frog->setTrigger(r > kTwoBlinksBelow ? "oneBlink" : "twoBlinks");
}

void Frogs::validate(SceneCheck& check) const {
    if (!frogDot) check.problem("frogDot", "names the marker Tavi must leave before the tune plays again");
    if (object().childCount() < 4) check.problem("", "the tune needs four frogs, each a child of the group");
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        const SceneObject& frog = object().child(i);
        if (!frog.getComponent<Animator>() || !frog.getComponent<AudioSource>())
            check.problem("", "the frog '" + frog.name() + "' needs an Animator and an AudioSource");
    }
}

namespace {
const ComponentRegistration<Frogs> registration{"Frogs", [](FieldList<Frogs>& f) {
    f.add("frogDot", &Frogs::frogDot)
        .add("animating", &Frogs::animating)
        .add("taviLeft", &Frogs::taviLeft)
        .add("frameCounter", &Frogs::frameCounter)
        .add("quackTime", &Frogs::quackTime);
}};
} // namespace

} // namespace tavi
