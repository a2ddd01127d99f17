#pragma once
// Delivers the pointer to the UI before the world sees it.
//
// In the frame's event phase the topmost UI element under the pointer that is
// a raycast target (canvas sorting order first, then hierarchy order, later
// on top) takes a press: its nearest handler (Button, PointerTrigger) upward
// gets the press, the drags and the release, and a click when the release is
// over the same handler. While the UI holds a press or the pointer is over a
// raycast target, the world gets no press; a press that began on the world
// keeps its drags and release even over the UI.

#include "platform/input.hpp"

namespace tavi {

class Engine;
class Scene;
class SceneObject;

class UiEvents {
public:
    UiEvents();
    UiEvents(const UiEvents&) = delete;
    UiEvents& operator=(const UiEvents&) = delete;
    ~UiEvents();

    // The UI events of this process (the last made and still alive), or nullptr.
    static UiEvents* current();

    // Plugs handlePointer into the engine's UI hook for its active scene.
    // This object must outlive the engine's frames.
    void install(Engine& engine);

    // One frame's pointer; true when the world beneath must not see it.
    bool handlePointer(Scene& scene, const PointerFrame& pointer);

    // The pointer is over a UI raycast target of a live canvas this frame.
    bool pointerOverUi() const { return overUi_; }

private:
    enum class Press { None, Ui, World };

    // The object of the nearest live handler from object upward, or nullptr.
    static SceneObject* handlerOf(SceneObject* object);
    template <class Event> static void send(SceneObject* handler, Event event);
    // Forgets a pressed handler that left the scene.
    void dropLostHandler(Scene& scene);

    Scene* scene_ = nullptr;
    Press press_ = Press::None;
    SceneObject* pressed_ = nullptr;
    bool overUi_ = false;
    UiEvents* previous_ = nullptr;
};

} // namespace tavi
