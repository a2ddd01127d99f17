#pragma once
// Most frames of a point-and-click scene differ from the frame before in a
// few small places: water swaying, a character walking. The device holds a
// frame's draws until it is shown, matches them against the draws that made
// the picture on the screen, and draws again only where the two differ.
// This is the bookkeeping, without pixels: each draw is told by a key and a
// box on the screen, and the device asks where to draw.
//
// A picture is only compared for frames whose first draw covers every pixel
// whatever lay beneath (a clear), so what a pixel shows depends on the
// draws over it alone, never on the frame before.

#include <cstdint>
#include <span>
#include <vector>

namespace tavi {

class FrameReuse {
public:
    using Key = std::uint64_t;

    // Pixels [x0, x1) x [y0, y1).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

        bool operator==(const Box&) const = default;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long long area() const {
            return empty() ? 0 : static_cast<long long>(x1 - x0) * static_cast<long long>(y1 - y0);
        }
        bool meets(const Box& o) const {
            return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
        bool holds(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
        Box joined(const Box& o) const;
        Box cutTo(const Box& o) const;
    };

    struct Draw {
        // Equal keys draw equal pixels over equal pixels.
        Key key = 0;
        // Holds every pixel the draw may touch.
        Box box;
    };

    // A piece of a draw that comes out otherwise when a clip rectangle cuts
    // it (a scaled copy samples its texels anew).
    struct Piece {
        Box box;
        // The draw's place in the frame.
        std::size_t draw = 0;
    };

    // Where `now` must be drawn over the picture of the draws last passed to
    // shown(), each part by every draw of `now` that meets it: the boxes of
    // draws in one list not matched (same key, same order) in the other,
    // merged into a few. A part meeting a piece grows over it, but for
    // pieces of the first `kept` draws, whose picture is put back instead of
    // drawn. Empty: the picture stands. The whole screen when nothing is
    // known or most of it changed.
    std::vector<Box> damage(std::span<const Draw> now, std::span<const Piece> pieces, std::size_t kept,
                            Box screen) const;
    // How many first draws of `now` are those of the picture shown.
    std::size_t sameFirst(std::span<const Draw> now) const;
    // The screen now holds the picture of these draws, the first of which
    // covers it.
    void shown(std::span<const Draw> now, Box screen);
    // Nothing is known of the screen's picture.
    void forget();

private:
    // More differences than this in the middle of a frame, and it is drawn
    // in full.
    static constexpr int kMostEdits = 64;
    static constexpr std::size_t kMostParts = 8;

    std::vector<Draw> shown_;
    Box screen_;
    bool known_ = false;
};

} // namespace tavi
