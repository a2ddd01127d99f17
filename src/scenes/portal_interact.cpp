/*
 * Turns a tap into an overlay or a journey. onFirstFrame() picks up the portal's two hum sources;
 * TeleportTavi() checks the highlight and portalActivated, and for an open portal starts the
 * screen fade, notes the destination and saves. Leave() then lowers the hum over several frames
 * before it asks for the loading scene.
 */
#include "scenes/portal_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/puzzle_bg.hpp"
#include "menus/menu_canvas.hpp"
#include "progress/game_progress_record.hpp"
#include "scenes/fade_canvas.hpp"
#include "scenes/portal_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

// Takes the sources in the same order as PortalController. Either may stay null, and Leave()
// checks each before use.
void PortalInteract::onFirstFrame() {
    if (!interactParent) return;
    const std::vector<AudioSource*> sources = interactParent->getComponents<AudioSource>();
    portalSound = sources.size() > 0 ? sources[0] : nullptr;
    portalSound2 = sources.size() > 1 ? sources[1] : nullptr;
}

void PortalInteract::TeleportTavi() {
    // Too far: the highlight is not shown.
    if (!interactSprite || interactSprite->color.a <= 0.5f) return;
    if (!portalActivated) {
        // Checked before the interacting state is set, so a closed portal without an overlay
        // leaves that state alone.
        if (!puzzleBG) return;
        InteractionController::SetTaviInteractingTrue(false, false);
        puzzleBG->setActive(true);
        return;
    }
    InteractionController::SetTaviInteractingTrue(false, false);
    FadeCanvas::CanvasFader(1);
    // Must be set before the loading scene starts, since SceneLoader reads it there for both the
    // prefetch and the load.
    MenuCanvas::sceneToLoad = destinationSceneNumber;
    GameProgressRecord::SaveNewProgress();
    GameProgressRecord::StoreSceneTaviPosition(currSceneNumber);
    startSequence(Leave());
}

// kLeaveSeconds equals FadeCanvas::kFadeSeconds, so the screen is black at about the moment the
// scene changes; a longer screen fade alone would be cut off.
Sequence PortalInteract::Leave() {
    // The hum's own fades would bring the volume back up.
    if (auto* portal = interactParent ? interactParent->getComponent<PortalController>() : nullptr)
        portal->stopAllSequences();
    // Read after the hum's sequences have stopped, so a source caught in mid-fade goes down from
    // its present level: one at 0.4 is at 0.2 when t is 0.5.
    const float v1 = portalSound ? portalSound->volume() : 0;
    const float v2 = portalSound2 ? portalSound2->volume() : 0;
    for (float t = 0; t < 1; t += Time::deltaTime() / kLeaveSeconds) {
        if (portalSound) portalSound->setVolume(v1 * (1 - t));
        if (portalSound2) portalSound2->setVolume(v2 * (1 - t));
        co_await nextFrame();
    }
    if (portalSound) portalSound->setVolume(0);
    if (portalSound2) portalSound2->setVolume(0);
    Engine::current().loadScene(kLoadingScene);
    // Cleared only after the load is asked for, so the state set in TeleportTavi() is not lifted
    // here while the screen is still fading.
    InteractionController::SetTaviInteractingFalse();
}

// The position matters because PortalController looks for this component on child(0) alone; on a
// later child, start() would not activate it and taviNear() would not find its distance.
void PortalInteract::onValidate(SceneCheck& check) const {
    if (!object().parent() || !object().parent()->getComponent<PortalController>())
        check.problem("", "a portal's tappable is the first child of an object with a PortalController");
    else if (&object().parent()->child(0) != &object())
        check.problem("", "a portal's tappable must be the portal's first child");
    if (puzzleBG && !puzzleBG->getComponent<PuzzleBG>())
        check.problem("puzzleBG", "'" + puzzleBG->path() + "' is no overlay (it has no PuzzleBG)");
}

namespace {
const ComponentRegistration<PortalInteract, Interact> registration{"PortalInteract", [](FieldList<PortalInteract>& f) {
    f.add("puzzleBG", &PortalInteract::puzzleBG)
        .add("destinationSceneNumber", &PortalInteract::destinationSceneNumber)
        .add("currSceneNumber", &PortalInteract::currSceneNumber);
}};
} // namespace

} // namespace tavi
