#include "platform/render/frame_reuse.hpp"

namespace tavi {
namespace {

FrameReuse::Key chain(FrameReuse::Key before, FrameReuse::Key draw) {
    // splitmix64's finaliser over both, so a draw's place in the frame counts.
    FrameReuse::Key z = before * 0x9E3779B97F4A7C15ull + draw + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

FrameReuse::Step FrameReuse::add(Key draw, bool coversScreen) {
    const std::size_t i = frame_.size();
    if (i == 0) fresh_ = coversScreen;
    if (i >= kMostDraws) fresh_ = false;
    if (!fresh_ && i > 0) return {};
    frame_.push_back(chain(i == 0 ? 0 : frame_.back(), draw));
    if (!fresh_) return {};
    const Key key = frame_.back();
    if (i == 0 && !kept_.empty() && kept_[0] == key) holding_ = true;
    Step step;
    if (holding_) {
        if (i < kept_.size() && kept_[i] == key) {
            if (i + 1 < kept_.size()) return {.hold = true};
            holding_ = false;
            reused_ = kept_.size();
            return {.restore = true};
        }
        holding_ = false;
        step.replay = true;
    }
    if (!keptThisFrame_ && i > reused_ && i <= previous_.size() && previous_[i - 1] == frame_[i - 1] &&
        (i == previous_.size() || previous_[i] != key)) {
        // The first draw unlike the frame before's: what lies under it is
        // likely what the next frame starts with too.
        keptThisFrame_ = true;
        kept_.assign(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(i));
        step.keep = true;
    }
    return step;
}

bool FrameReuse::endFrame() {
    const bool keepAll = fresh_ && !keptThisFrame_ && frame_.size() > reused_ && frame_ == previous_;
    if (keepAll) kept_ = frame_;
    reusedLast_ = reused_;
    previous_.swap(frame_);
    frame_.clear();
    fresh_ = holding_ = keptThisFrame_ = false;
    reused_ = 0;
    return keepAll;
}

void FrameReuse::forget() {
    kept_.clear();
    previous_.clear();
}

} // namespace tavi
