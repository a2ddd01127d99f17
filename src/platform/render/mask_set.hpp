#pragma once
// The sprite masks of one frame, as convex pieces in screen pixels, each
// piece knowing the sorting range of its mask. Circles become regular
// polygons fine enough that their edge strays less than a quarter pixel.

#include "platform/render/polygon_clipper.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/view.hpp"

#include <vector>

namespace tavi {

class MaskSet {
public:
    void clear() { pieces_.clear(); }
    void add(const SpriteMask& mask, const View& view);
    bool empty() const { return pieces_.empty(); }

    // The pieces of every mask whose range holds sortingOrder, in the order
    // the masks were added.
    void piecesFor(int sortingOrder, std::vector<const ConvexPiece*>& out) const;

private:
    struct Piece {
        const SpriteMask* mask;
        ConvexPiece shape;
    };
    std::vector<Piece> pieces_;
};

} // namespace tavi
