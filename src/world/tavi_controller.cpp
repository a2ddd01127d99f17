#include "world/tavi_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/pointer_hits.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/no_ripple.hpp"
#include "world/path.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>

namespace tavi {

namespace {

// A bound of the melody rows to draw from, 0 to the number of rows.
void addMelodyRow(FieldList<TaviController>& f, const char* name, int TaviController::*row) {
    f.addCustom(
        name,
        [row](TaviController& c, const Json& j, LoadContext& ctx) {
            FieldCodec<int>::read(j, c.*row, ctx);
            if (c.*row < 0 || c.*row > TaviController::kMelodyCount)
                throw FieldError("expected a melody row from 0 to " +
                                 std::to_string(TaviController::kMelodyCount) + ", got " +
                                 std::to_string(c.*row));
        },
        [row](const TaviController& c) { return std::to_string(c.*row); });
}

const ComponentRegistration<TaviController> registration{
    "TaviController", [](FieldList<TaviController>& f) {
        f.add("sceneNum", &TaviController::sceneNum)
            .add("positionHightlighter", &TaviController::positionHightlighter)
            .add("highlightAnim", &TaviController::highlightAnim)
            .add("noRipple", &TaviController::noRipple)
            .add("harpSounds", &TaviController::harpSounds);
        addMelodyRow(f, "minMelody", &TaviController::minMelody);
        addMelodyRow(f, "maxMelody", &TaviController::maxMelody);
    }};

// Shown tappables are tagged so, and answer their taps themselves.
bool onTappable() {
    for (const SceneObject* o : PointerHits::underPointer())
        if (o->compareTag(Path::kInteractiveObjectTag) || o->compareTag("Interact")) return true;
    return false;
}

// A row from the scene's range; a range set wrong in code still picks a real row.
int drawMelody(int minMelody, int maxMelody) {
    const int row = Random::range(minMelody, maxMelody);
    return row < 0 || row >= TaviController::kMelodyCount ? 0 : row;
}

} // namespace

void TaviController::awake() {
    currMelody = drawMelody(minMelody, maxMelody);
    Tavi = &object();
    spriteTavi = object().getComponent<SpriteRenderer>();
    anim = object().getComponent<Animator>();

    // The scene keeps her z.
    scenePosition = object().position();
    const auto saved = GameProgressRecord::SavedTaviPosition(sceneNum);
    positionRestored = saved.has_value();
    if (saved) object().setPosition({saved->x, saved->y, object().position().z});

    TavisPosition = object().position();
    if (positionHightlighter) highlightSources = positionHightlighter->getComponents<AudioSource>();
    taviCollider = object().getComponent<BoxCollider2D>();
}

// A saved place off every surface (a spoilt file, a save from another
// layout of the island) would strand her for good. The surfaces are known
// from the first frame on, once the scene's Path has started.
void TaviController::start() {
    if (positionRestored && Path::layerMask != 0 && !Path::GetSurface(object().position()))
        SetTavisPosition(scenePosition);
}

void TaviController::update() {
    TavisPosition = object().position();
    const Vec2 tapped = Input::pointerWorldPoint().xy();

    if (Input::getMouseButtonUp(0) && !InteractionController::TaviInteracting) {
        const Vec2 here = object().position().xy();
        Vec2 target = tapped;
        if (Path::ClearPath(here, tapped, object(), true)) {
            TaviMovingInTwoParts = false;
        } else {
            const std::optional<Vec2> wayPoint = Path::PathFind(here, tapped);
            // Nowhere to go: a walk under way goes on and no note sounds;
            // the "no" shows that the tap was seen, unless a tappable under
            // it answers the tap itself.
            if (!wayPoint) {
                if (noRipple && !onTappable()) noRipple->Show(tapped);
                return;
            }
            TaviMovingInTwoParts = true;
            newPosSecondPart = tapped;
            target = *wayPoint;
        }
        StartMoving(target, tapped, true);
        return;
    }
    // Taking the lock cuts a walk short.
    if (TaviMoving && InteractionController::TaviInteracting) StopTaviMoving(true);
}

void TaviController::SetTavisPosition(Vec3 pos) {
    TavisPosition = pos;
    object().setPosition(pos);
}

void TaviController::SetTavisLocalPosition(Vec3 localPos) {
    object().setLocalPosition(localPos);
    TavisPosition = object().position();
}

void TaviController::StartMoving(Vec2 newPos, Vec2 highLightPos, bool highLight) {
    const Vec3 here = object().position();
    newPosition = {newPos.x, newPos.y, here.z};
    oldPosition = here;
    TaviMoving = true;
    if (highLight) highlightClickedArea({highLightPos.x, highLightPos.y, 0});
    animateTaviWalking(highLight);
    stopAllSequences();
    startSequence(MoveTavi());
}

void TaviController::StopTaviMoving(bool ignoreTwoParts) {
    if (TaviMovingInTwoParts && !ignoreTwoParts) {
        TaviMovingInTwoParts = false;
        StartMoving(newPosSecondPart, {0, 0}, false);
        return;
    }
    if (anim) anim->resetTrigger("moving");
    TaviMoving = false;
}

// A frame of any length moves her at most to the target, so a phone that
// comes back after minutes in the background still ends the walk properly.
// Each step asks for the walking cycle again: a trigger is used up by the
// transition it fires, and the cycle repeats only while one is waiting.
Sequence TaviController::MoveTavi() {
    while (TaviMoving) {
        const Vec3 here = object().position();
        if (std::fabs(here.x - newPosition->x) < kArrivalDistance &&
            std::fabs(here.y - newPosition->y) < kArrivalDistance) {
            StopTaviMoving(false);
            co_return;
        }
        object().setPosition(MoveTowards(here, newPosition, kWalkSpeed * Time::deltaTime()));
        if (anim) anim->setTrigger("moving");
        co_await nextFrame();
    }
}

void TaviController::animateTaviWalking(bool highLight) {
    if (anim) anim->setTrigger("moving");
    if (highLight && highlightAnim) {
        highlightAnim->restart();
        highlightAnim->setTrigger("TaviMoving");
    }
    // Straight up or down she keeps facing right.
    if (spriteTavi) spriteTavi->flipX = newPosition->x < object().position().x;
}

void TaviController::highlightClickedArea(Vec3 pos) {
    if (!highlightSources.empty()) {
        AudioSource& source = *highlightSources[static_cast<std::size_t>(currHighlightSource)];
        const Notes note =
            melodies[static_cast<std::size_t>(currMelody)][static_cast<std::size_t>(currSound)];
        source.setClip(harpSounds[static_cast<std::size_t>(note)]);
        source.play();
        currHighlightSource = (currHighlightSource + 1) % static_cast<int>(highlightSources.size());
    }
    if (positionHightlighter)
        positionHightlighter->setPosition({pos.x, pos.y, positionHightlighter->position().z});
    if (currSound < kMelodyLength - 1) {
        ++currSound;
    } else {
        currSound = 0;
        currMelody = drawMelody(minMelody, maxMelody);
    }
}

} // namespace tavi
