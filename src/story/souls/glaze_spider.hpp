#pragma once
// The glazer's kiln: the spider dragged from the bar over it comes out
// glazed. Once the dragged spider has been within reach, the next release
// glazes it, wherever it is let go.

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Inventory;

class GlazeSpider : public Component {
public:
    static constexpr float kReach = 5;
    // The glazed spider's item code.
    static constexpr int kSpiderGlazed = 1;

    Ref<Inventory> inventoryInstance;
    bool prepareForMouseUp = false;

protected:
    void start() override;
    void update() override;
};

} // namespace tavi
