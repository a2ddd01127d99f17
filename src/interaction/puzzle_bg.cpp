#include "interaction/puzzle_bg.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/pointer_hits.hpp"
#include "progress/game_progress_record.hpp"

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void PuzzleBG::awake() {
    bgSprite = object().getComponent<SpriteRenderer>();
    const Camera* camera = Camera::main();
    if (!bgSprite || !bgSprite->sprite || !camera) {
        Log::error("PuzzleBG on '" + object().path() + "': needs a SpriteRenderer with a sprite and a main camera");
    } else {
        const float screenH = 2.0f * camera->orthographicSize;
        const float screenW = screenH * Camera::aspect();
        const Vec3 size = bgSprite->bounds().size();
        // A screen wider than the art: widths match, the art's top and bottom
        // are cropped; a narrower one: heights match, its sides are cropped.
        const float shrink = screenW / screenH >= ratio ? size.x / screenW : size.y / screenH;
        if (shrink > 0) object().setLocalScale(object().localScale() / shrink);
    }
    onCreate();
}

// An overlay is always shown over the view, wherever the camera has gone.
void PuzzleBG::onEnable() {
    if (const Camera* camera = Camera::main()) {
        const Vec3 view = camera->object().position();
        object().setPosition({view.x, view.y, object().position().z});
    }
    onOpen();
}

void PuzzleBG::start() {
    onFirstFrame();
    if (hideOnStart) object().setActive(false);
}

void PuzzleBG::update() {
    if (Input::getMouseButtonUp(0) && !InteractionController::interactionJustStarted && acceptsTaps() &&
        onRelease(hitsUnderPointer()))
        return;
    onFrame();
}

bool PuzzleBG::onRelease(const std::vector<SceneObject*>& hits) {
    bool background = false;
    for (const SceneObject* o : hits) {
        if (o->name().find("BG") == std::string::npos) return false;  // the puzzle itself
        background = true;
    }
    if (background) HidePuzzle();
    return false;
}

std::vector<SceneObject*> PuzzleBG::hitsUnderPointer() const {
    std::vector<SceneObject*> own;
    for (SceneObject* o : PointerHits::underPointer())
        if (o->getComponentInParent<PuzzleBG>() == this) own.push_back(o);
    return own;
}

void PuzzleBG::HidePuzzle() {
    object().setActive(false);
    InteractionController::SetTaviInteractingFalse();
}

void PuzzleBG::CompletePuzzle(const std::string& key, AfterCompletion after) {
    GameProgressRecord::SetPuzzleAsCompleted(key);
    if (after == AfterCompletion::ReleaseTavi)
        HidePuzzle();
    else
        object().setActive(false);
}

void PuzzleBG::validate(SceneCheck& check) const {
    const auto* sprite = object().getComponent<SpriteRenderer>();
    if (!sprite || !sprite->sprite) check.problem("", "an overlay's object needs a SpriteRenderer with its picture");
    onValidate(check);
}

namespace {
const ComponentRegistration<PuzzleBG> registration{"PuzzleBG", [](FieldList<PuzzleBG>& f) {
    f.add("ratio", &PuzzleBG::ratio).add("hideOnStart", &PuzzleBG::hideOnStart);
}};
} // namespace

} // namespace tavi
