/*
 * Plays footsteps as a chain of sequences: each one sounds a random clip, waits one step's length,
 * then starts the next if Tavi is still walking. When she has stopped, the chain ends and clears
 * walkingSoundInvoked, and update begins a new one on her next walk. The tile query uses the map
 * that start stores class-wide.
 */
#include "world/tile_controller.hpp"

#include "world/tavi_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/random.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/tilemap.hpp"
#include "platform/time.hpp"

namespace tavi {

namespace {

const ComponentRegistration<TileController> registration{
    "TileController", [](FieldList<TileController>& f) {
        f.addCustom(
            "walkingSounds",
            [](TileController& c, const Json& j, LoadContext& ctx) {
                FieldCodec<std::vector<AudioClipRef>>::read(j, c.walkingSounds, ctx);
                // Index 9 is the last one played, so ten clips are the least that will do.
                if (c.walkingSounds.size() < static_cast<std::size_t>(TileController::kStepEnd))
                    throw FieldError("expected at least " +
                                     std::to_string(TileController::kStepEnd) +
                                     " footstep clips (6 to 9 are played), got " +
                                     std::to_string(c.walkingSounds.size()));
            },
            [](const TileController& c) {
                return FieldCodec<std::vector<AudioClipRef>>::write(c.walkingSounds);
            });
    }};

} // namespace

bool TileController::IsThereATile(Vec3 position) {
    // False until start has stored the map. The point's z is dropped, so only x and y choose the
    // cell.
    return tileMap && tileMap->hasTile(tileMap->worldToCell({position.x, position.y, 0}));
}

void TileController::start() {
    tileMap = object().getComponent<Tilemap>();
    audioWalking = object().getComponents<AudioSource>();
    if (walkingSounds.size() >= static_cast<std::size_t>(kStepEnd) && audioWalking.size() >= 2) {
        audioWalking[0]->setClip(walkingSounds[kFirstStep]);
        audioWalking[1]->setClip(walkingSounds[kFirstStep + 1]);
    }
    startSequence(Footstep());
}

void TileController::update() {
    // The flag stays set while a chain runs, which keeps update from starting a second one over
    // it.
    if (TaviController::TaviMoving && !walkingSoundInvoked) startSequence(Footstep());
}

Sequence TileController::Footstep() {
    walkingSoundInvoked = true;
    if (!audioWalking.empty() && walkingSounds.size() >= static_cast<std::size_t>(kStepEnd)) {
        // The sources take turns, so a new step need not cut off the clip before it.
        AudioSource& source = *audioWalking[static_cast<std::size_t>(currAudioSource)];
        source.setClip(
            walkingSounds[static_cast<std::size_t>(Random::range(kFirstStep, kStepEnd))]);
        source.play();
        currAudioSource = (currAudioSource + 1) % static_cast<int>(audioWalking.size());
    }
    // t is the fraction of the step that has passed: frames of 0.02 s add about 0.133 each, so the
    // wait ends after eight, at 0.16 s.
    for (float t = 0; t < 1; t += Time::deltaTime() / kStepSeconds)
        co_await nextFrame();
    if (TaviController::TaviMoving)
        startSequence(Footstep());
    else
        walkingSoundInvoked = false;
}

} // namespace tavi
