#include "interaction/puzzle_bg.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/pointer_hits.hpp"
#include "progress/game_progress_record.hpp"

#include "platform/assets.hpp"
#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>

namespace tavi {

namespace {
constexpr const char* kCloseButton = "CloseButton";
// World units at the islands' zoom: a fingertip wide, and its gap to the
// screen's corner.
constexpr float kCloseButtonSize = 3.6f;
constexpr float kCloseButtonInset = 0.8f;
} // namespace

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
        // Two pixels more on every side, so that rounding to whole pixels
        // never leaves an edge of the screen uncovered.
        const float margin = 4.0f / static_cast<float>(std::max(1, Screen::height())) * screenH;
        const float shrink = screenW / screenH >= ratio ? size.x / (screenW + margin) : size.y / (screenH + margin);
        if (shrink > 0) object().setLocalScale(object().localScale() / shrink);
        placeCloseButton(screenW, screenH);
    }
    onCreate();
}

// Every close-up has the same way out in its top right corner: the prefab's
// own "CloseButton" child, or one made here.
void PuzzleBG::placeCloseButton(float screenW, float screenH) {
    SceneObject* button = nullptr;
    for (std::size_t i = 0; i < object().childCount() && !button; ++i)
        if (object().child(i).name() == kCloseButton) button = &object().child(i);
    if (!button) {
        button = &object().createChild(kCloseButton);
        auto& sprite = button->addComponent<SpriteRenderer>();
        sprite.sprite = Assets::sprites().get(kCloseButton);
        sprite.sortingOrder = bgSprite->sortingOrder + 9;
        button->addComponent<CircleCollider2D>().radius = kCloseButtonSize / 2;
    }
    const Vec3 scale = object().localScale();
    const float corner = kCloseButtonInset + kCloseButtonSize / 2;
    button->setLocalScale({1 / scale.x, 1 / scale.y, 1});
    button->setLocalPosition({(screenW / 2 - corner) / scale.x, (screenH / 2 - corner) / scale.y, 0});
    closeButton_ = button;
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
    if (Input::getMouseButtonUp(0) && !InteractionController::interactionJustStarted && acceptsTaps()) {
        const std::vector<SceneObject*> hits = hitsUnderPointer();
        // The close control and the back key do what a tap on the background does.
        if (closeButton_ && std::find(hits.begin(), hits.end(), closeButton_) != hits.end()) {
            HidePuzzle();
            return;
        }
        if (onRelease(hits)) return;
    } else if (Input::backButtonDown() && acceptsTaps()) {
        HidePuzzle();
        return;
    }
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
