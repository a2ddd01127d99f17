#pragma once
// Makes an object breathe in size and spin: its scale swings about the size
// it had when created (or when stopPulsing was last cleared), its turn
// about the screen's normal follows the clock. A component that scales the
// object itself sets stopPulsing meanwhile (the space puzzle's stars as
// they come and go).

#include "platform/class_state.hpp"
#include "platform/component.hpp"

namespace tavi {

class Pulse : public Component {
public:
    // How far every breathing thing swings (Pulse and PeriodicScale): 1 as
    // made; a calmer setting lowers it. The one place to scale them all.
    static inline ClassField<float> strength{1.0f};

    float amplitude = 0;
    float frequency = 0;
    float phaseShift = 0;
    float rotationSpeed = 0;
    bool stopPulsing = false;
    float initialScale = 1;

protected:
    void awake() override;
    void update() override;
};

} // namespace tavi
