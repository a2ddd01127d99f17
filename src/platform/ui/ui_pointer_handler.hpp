#pragma once
// A component that receives the UI pointer events of its object: those of
// the topmost UI element under the pointer on that object or on one of its
// children (the nearest object upward that has a handler receives them).
// UiEvents delivers them in the frame's event phase, before the per-frame steps.

namespace tavi {

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;

protected:
    UiPointerHandler() = default;

    friend class UiEvents;
    virtual void uiPointerDown() {}
    // Every frame the pointer moves while held after a press here.
    virtual void uiPointerDrag() {}
    // The release of a press that began here, wherever the pointer is.
    virtual void uiPointerUp() {}
    // A press and its release both here.
    virtual void uiClick() {}
};

} // namespace tavi
