#pragma once
// Listeners for each UI pointer event of its object, for controls that are
// more than a button: a handle dragged sideways, a picture tapped.

#include "platform/component.hpp"
#include "platform/ui/listener_list.hpp"
#include "platform/ui/ui_pointer_handler.hpp"

namespace tavi {

class PointerTrigger : public Component, public UiPointerHandler {
public:
    ListenerList onDown;
    ListenerList onDrag;
    ListenerList onUp;
    ListenerList onClick;

protected:
    void uiPointerDown() override { onDown.invoke(); }
    void uiPointerDrag() override { onDrag.invoke(); }
    void uiPointerUp() override { onUp.invoke(); }
    void uiClick() override { onClick.invoke(); }
};

} // namespace tavi
