/*
 * Decides on each frame whether the UI or the world gets the pointer, and sends presses, drags,
 * releases and clicks to handlers. handlePointer searches the draw list for the topmost hit and
 * then acts on state kept between frames: who owns the current press and which object receives its
 * events. That object is remembered by address, so dropLostHandler has to run before it is used.
 */
#include "platform/ui/ui_events.hpp"

#include "platform/engine.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_draw_list.hpp"
#include "platform/ui/ui_element.hpp"
#include "platform/ui/ui_pointer_handler.hpp"

#include <utility>
#include <vector>

namespace tavi {
namespace {
UiEvents* g_current = nullptr;
} // namespace

UiEvents::UiEvents() : previous_(g_current) {
    g_current = this;
}

UiEvents::~UiEvents() {
    if (g_current == this) g_current = previous_;
}

UiEvents* UiEvents::current() {
    return g_current;
}

void UiEvents::install(Engine& engine) {
    engine.hooks().uiPointer = [this, &engine](const PointerFrame& pointer) {
        Scene* scene = engine.activeScene();
        return scene && handlePointer(*scene, pointer);
    };
}

bool UiEvents::handlePointer(Scene& scene, const PointerFrame& pointer) {
    // A press begun in another scene is forgotten without a release event, and its handler is not
    // touched.
    if (&scene != scene_) {
        scene_ = &scene;
        press_ = Press::None;
        pressed_ = nullptr;
    }
    dropLostHandler(scene);

    const Vec2 at = Canvas::screenToCanvas(pointer.screen);
    const std::vector<UiItem> items = UiDrawList::collect(scene);
    SceneObject* hit = nullptr;
    // Walks the painting order backwards, so the first hit is the one on top. Elements that are
    // not raycast targets let the search go on beneath them.
    for (auto it = items.rbegin(); it != items.rend() && !hit; ++it) {
        if (!it->element->raycastTarget) continue;
        const auto local = UiLocalPoint(*it->object, at);
        if (local && it->rect.contains(*local)) hit = it->object;
    }
    overUi_ = hit != nullptr;

    if (pointer.pressed) {
        // Whoever is hit at the start owns the press until its release. A hit without a handler
        // still counts as Ui and is kept from the world; pressed_ is then null and send does
        // nothing.
        press_ = hit ? Press::Ui : Press::World;
        pressed_ = handlerOf(hit);
        send(pressed_, &UiPointerHandler::uiPointerDown);
        return hit != nullptr;
    }
    switch (press_) {
    case Press::World:
        if (pointer.released) press_ = Press::None;
        return false;
    case Press::Ui:
        if (pointer.held && !(pointer.screen == pointer.previousScreen))
            send(pressed_, &UiPointerHandler::uiPointerDrag);
        if (pointer.released) {
            SceneObject* handler = std::exchange(pressed_, nullptr);
            // Compares handlers, not hit elements, so a release over another child of the same
            // button still clicks. Settled before uiPointerUp is sent, since a listener may change
            // the scene.
            const bool over = handler && handlerOf(hit) == handler;
            press_ = Press::None;
            send(handler, &UiPointerHandler::uiPointerUp);
            if (over) send(handler, &UiPointerHandler::uiClick);
        }
        return true;
    case Press::None:
        break;
    }
    return overUi_;
}

SceneObject* UiEvents::handlerOf(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<UiPointerHandler*>(c.get())) return o;
        // Events do not leave the canvas.
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

template <class Event> void UiEvents::send(SceneObject* handler, Event event) {
    if (!handler) return;
    // Taken first: a listener may add components to the object.
    std::vector<Component*> receivers;
    for (const auto& c : handler->components())
        if (dynamic_cast<UiPointerHandler*>(c.get())) receivers.push_back(c.get());
    for (Component* c : receivers)
        if (c->isActiveAndEnabled()) (dynamic_cast<UiPointerHandler*>(c)->*event)();
}

void UiEvents::dropLostHandler(Scene& scene) {
    if (!pressed_) return;
    // Compared by address only: a removed object must not be touched.
    bool present = false;
    scene.forEachObject([&](SceneObject& o) { present = present || &o == pressed_; });
    // The order matters: pressed_ is dereferenced only after its address was found in the scene.
    // press_ stays as it is, so the UI keeps the press until the release.
    if (!present || pressed_->destroyPendingInHierarchy()) pressed_ = nullptr;
}

} // namespace tavi
