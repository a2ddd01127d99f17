#pragma once
// A hole of a fake monument: it takes any gem and gives it back, and wants
// none. Its key is "GemInserted" followed by fakeShapeID and holeID.

#include "puzzles/gems/gem_hole.hpp"

namespace tavi {

class GemInsertInteractFake : public GemHole {
public:
    int holeID = 0;
    int fakeShapeID = 0;

protected:
    std::string holeKey() const override;
};

} // namespace tavi
