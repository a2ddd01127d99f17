#pragma once
// A fake monument: it turns like the final one and its holes take gems,
// but nothing it holds completes anything.

#include "platform/component.hpp"

namespace tavi {

class FinalPuzzleFake : public Component {
protected:
    void start() override;
};

} // namespace tavi
