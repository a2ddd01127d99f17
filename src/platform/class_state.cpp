/*
 * Keeps the reset callbacks in a function-local static, so fields in other source files can
 * register during static initialisation, whatever its order.
 */
#include "platform/class_state.hpp"

#include <vector>

namespace tavi::ClassState {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
} // namespace

void add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetAll() {
    for (const auto& reset : resets()) reset();
}

} // namespace tavi::ClassState
