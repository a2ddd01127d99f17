#pragma once
// A UI button: a press and a release both on it (on its object's UI
// elements or its children's) is a click, and a click of an interactable
// button runs its listeners. Its elements stop the pointer even while it is
// not interactable.

#include "platform/component.hpp"
#include "platform/ui/listener_list.hpp"
#include "platform/ui/ui_pointer_handler.hpp"

namespace tavi {

class Button : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    ListenerList onClick;

    void addListener(ListenerList::Listener listener) { onClick.addListener(std::move(listener)); }

protected:
    void uiClick() override {
        if (interactable) onClick.invoke();
    }
};

} // namespace tavi
