#include "interaction/puzzle_bg.hpp"

#include "interaction/interaction_controller.hpp"

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {
namespace {
bool isWithin(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}
} // namespace

void PuzzleBG::awake() {
    bgSprite = object().getComponent<SpriteRenderer>();
    const Camera* camera = Camera::main();
    if (!bgSprite || !bgSprite->sprite || !camera) {
        Log::error("PuzzleBG on '" + object().path() + "': needs a SpriteRenderer with a sprite and a main camera");
        return;
    }
    const float screenH = 2.0f * camera->orthographicSize;
    const float screenW = screenH * Camera::aspect();
    const Vec3 size = bgSprite->bounds().size();
    // A screen wider than the art: widths match, the art's top and bottom
    // are cropped; a narrower one: heights match, its sides are cropped.
    const float shrink = screenW / screenH >= ratio ? size.x / screenW : size.y / screenH;
    if (shrink > 0) object().setLocalScale(object().localScale() / shrink);
}

// An overlay is always shown over the view, wherever the camera has gone.
void PuzzleBG::onEnable() {
    if (const Camera* camera = Camera::main()) {
        const Vec3 view = camera->object().position();
        object().setPosition({view.x, view.y, object().position().z});
    }
}

void PuzzleBG::start() {
    if (hideOnStart) object().setActive(false);
}

void PuzzleBG::HidePuzzle() {
    object().setActive(false);
    InteractionController::SetTaviInteractingFalse();
}

void PuzzleBG::update() {
    if (!Input::getMouseButtonUp(0) || InteractionController::interactionJustStarted) return;
    bool background = false;
    for (const Collider2D* hit : Physics2D::overlapPointAll(Input::pointerWorldPoint().xy())) {
        const SceneObject& o = hit->object();
        if (!isWithin(o, object())) continue;
        if (o.name().find("BG") == std::string::npos) return;  // the puzzle itself
        background = true;
    }
    if (background) HidePuzzle();
}

namespace {
const ComponentRegistration<PuzzleBG> registration{"PuzzleBG", [](FieldList<PuzzleBG>& f) { PuzzleBG::addFields(f); }};
} // namespace

} // namespace tavi
