#pragma once
// Most frames of a point-and-click scene start with the same draws as the
// frame before: the sky, the island, the ground, whatever stands still. The
// picture those draws leave is kept, and a frame that starts with the same
// draws puts it back with one copy instead of blending it again; only what
// moved is drawn. This is the bookkeeping, without pixels: each draw is
// told by a key, and the device asks what to do with it.
//
// A kept picture is only valid for frames whose first draw covers every
// pixel whatever lay beneath (a clear), so it never depends on the frame
// before.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavi {

class FrameReuse {
public:
    using Key = std::uint64_t;

    // What the device does with a draw, in this order.
    struct Step {
        // Held back: the kept picture may stand for it. Nothing else is set.
        bool hold = false;
        // Put the kept picture on the screen (the held draws are done).
        bool restore = false;
        // Draw the held draws first: the frame left the kept ones.
        bool replay = false;
        // Keep the picture as it stands now, before this draw, which is
        // then drawn (as is every draw neither held nor restored).
        bool keep = false;
    };

    // A draw of this frame; coversScreen: it sets every pixel, whatever lay
    // beneath.
    Step add(Key draw, bool coversScreen);
    // The frame is drawn (before it is read or shown): whether held draws
    // must still be done (the frame ended inside the kept ones).
    bool mustReplay() const { return holding_; }
    // The frame is over: whether to keep its whole picture, as nothing in it
    // changed from the frame before.
    bool endFrame();
    // Forget the kept picture (the screen changed size).
    void forget();

    // How many draws of the last frame the kept picture stood for.
    std::size_t reusedLastFrame() const { return reusedLast_; }

private:
    // A frame that is never shown (a screenshot between shown frames) keeps
    // at most this many keys.
    static constexpr std::size_t kMostDraws = 1 << 16;

    // Each entry is a key of all draws of the frame up to that one.
    std::vector<Key> frame_, previous_, kept_;
    bool fresh_ = false;
    bool holding_ = false;
    bool keptThisFrame_ = false;
    std::size_t reused_ = 0, reusedLast_ = 0;
};

} // namespace tavi
