#pragma once
// Makes a UI element breathe: its scale swings a thirtieth either way of 1
// with the clock (a full breath in 2π s), by Pulse::strength.

#include "platform/component.hpp"

namespace tavi {

class PeriodicScale : public Component {
protected:
    void update() override;
};

} // namespace tavi
