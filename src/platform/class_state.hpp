#pragma once
// Class-wide (static) fields survive scene changes. Each class registers how
// to put its fields back to their class-initialisation values, so a test or a
// fresh start can restore them all:
//
//   static const ClassStateReset reset{[] { TaviController::TaviMoving = false; }};

#include <functional>

namespace tavi {

namespace ClassState {
void add(std::function<void()> reset);
// Runs every registered reset, in registration order.
void resetAll();
} // namespace ClassState

struct ClassStateReset {
    explicit ClassStateReset(std::function<void()> reset) { ClassState::add(std::move(reset)); }
};

} // namespace tavi
