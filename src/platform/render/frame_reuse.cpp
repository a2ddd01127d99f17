/*
 * Finds which parts of the screen differ between the draws last recorded by shown and a new list,
 * so that the rest can stay. damage compares the lists by key, gathers the boxes of draws without
 * a partner, then merges and widens them into a few parts. It falls back to the whole screen when
 * the lists differ too much or the parts cover too much. shown has to record the list that is
 * really on screen, since later comparisons rest on it; forget drops that record.
 */
#include "platform/render/frame_reuse.hpp"

#include <algorithm>

namespace tavi {
namespace {

using Draw = FrameReuse::Draw;
using Box = FrameReuse::Box;

// Marks the draws of `a` and `b` that a shortest edit script between them
// keeps; false when that takes more than `mostEdits` edits.
bool matchMiddle(std::span<const Draw> a, std::span<const Draw> b, int mostEdits, std::vector<bool>& keptA,
                 std::vector<bool>& keptB) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    const int most = std::min(n + m, mostEdits);
    // Diagonals run from -most - 1 to most + 1, as the loop looks one past each end; with most 2
    // that is -3 to 3, the 7 slots of v.
    const int offset = most + 1;
    std::vector<int> v(static_cast<std::size_t>(2 * most + 3), 0);
    std::vector<std::vector<int>> trace;
    const auto at = [&](std::vector<int>& row, int k) -> int& { return row[static_cast<std::size_t>(k + offset)]; };
    const auto same = [&](int x, int y) {
        return a[static_cast<std::size_t>(x)].key == b[static_cast<std::size_t>(y)].key;
    };
    for (int d = 0; d <= most; ++d) {
        // Saved before round d changes it, so trace[d] holds what d - 1 edits reached; the walk
        // back needs exactly that.
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            // v holds the furthest x on each diagonal k = x - y. Coming from k + 1 adds a draw of
            // b, coming from k - 1 drops one of a. For a = X Y and b = Y X, two edits suffice: Y
            // is kept and X counts as changed in both lists.
            int x = (k == -d || (k != d && at(v, k - 1) < at(v, k + 1))) ? at(v, k + 1) : at(v, k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && same(x, y)) ++x, ++y;
            at(v, k) = x;
            if (x < n || y < m) continue;
            // Walk back through the snakes, marking their diagonal steps.
            for (int e = d; e >= 0; --e) {
                std::vector<int>& before = trace[static_cast<std::size_t>(e)];
                const int kk = x - y;
                int px = 0, py = 0;
                if (e > 0) {
                    // Must make the same choice as the forward pass, or the walk leaves the path
                    // that was found.
                    const int pk = (kk == -e || (kk != e && at(before, kk - 1) < at(before, kk + 1))) ? kk + 1 : kk - 1;
                    px = at(before, pk);
                    py = px - pk;
                    // The edit itself moves one step off the diagonal.
                    const int sx = pk == kk + 1 ? px : px + 1, sy = sx - kk;
                    for (; x > sx && y > sy; --x, --y)
                        keptA[static_cast<std::size_t>(x - 1)] = keptB[static_cast<std::size_t>(y - 1)] = true;
                } else {
                    for (; x > 0 && y > 0; --x, --y)
                        keptA[static_cast<std::size_t>(x - 1)] = keptB[static_cast<std::size_t>(y - 1)] = true;
                }
                x = px;
                y = py;
            }
            return true;
        }
    }
    return false;
}

// Joins parts that meet until none do.
void coalesce(std::vector<Box>& parts) {
    // The search restarts after each join because the larger box may now meet a part already
    // passed.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < parts.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                if (parts[i].meets(parts[j])) {
                    parts[i] = parts[i].joined(parts[j]);
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
    }
}

} // namespace

Box Box::joined(const Box& o) const {
    // An empty box adds nothing; its coordinates must not stretch the result.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Box Box::cutTo(const Box& o) const {
    // Boxes that lie apart give crossed edges, such as x0 20 and x1 10, so callers test empty()
    // before using the result.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

std::size_t FrameReuse::sameFirst(std::span<const Draw> now) const {
    if (!known_) return 0;
    std::size_t first = 0;
    while (first < now.size() && first < shown_.size() && now[first].key == shown_[first].key) ++first;
    return first;
}

std::vector<Box> FrameReuse::damage(std::span<const Draw> now, std::span<const Piece> pieces, std::size_t kept,
                                    Box screen) const {
    if (!known_ || !(screen == screen_) || now.empty()) return {screen};
    const std::span<const Draw> before = shown_;
    // Common first and last draws, then the middle matched by a shortest
    // edit script.
    const std::size_t first = sameFirst(now);
    std::size_t last = 0;
    // The limits leave out the first draws already matched, so no draw counts in both runs: A A
    // against A A A gives first 2, last 0.
    while (last < now.size() - first && last < before.size() - first &&
           now[now.size() - 1 - last].key == before[before.size() - 1 - last].key)
        ++last;
    const auto middleNow = now.subspan(first, now.size() - first - last);
    const auto middleBefore = before.subspan(first, before.size() - first - last);
    std::vector<bool> keptNow(middleNow.size()), keptBefore(middleBefore.size());
    if (!matchMiddle(middleBefore, middleNow, kMostEdits, keptBefore, keptNow)) return {screen};

    std::vector<Box> parts;
    const auto add = [&](const Box& b) {
        const Box box = b.cutTo(screen);
        if (box.empty()) return;
        if (parts.size() < kMostParts) {
            parts.push_back(box);
            return;
        }
        // Into the part it grows least.
        std::size_t best = 0;
        // Negative means no candidate yet; a real growth is at least 0.
        long long growth = -1;
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (const long long g = parts[i].joined(box).area() - parts[i].area(); growth < 0 || g < growth) {
                growth = g;
                best = i;
            }
        parts[best] = parts[best].joined(box);
    };
    // New boxes cover what appears, and the old ones below cover what has to vanish; a moved draw
    // needs both.
    for (std::size_t i = 0; i < middleNow.size(); ++i)
        if (!keptNow[i]) add(middleNow[i].box);
    for (std::size_t i = 0; i < middleBefore.size(); ++i)
        if (!keptBefore[i]) add(middleBefore[i].box);
    coalesce(parts);
    // Widening for one piece can reach another, so passes repeat until every part holds whole,
    // within the screen, each piece it meets from draw kept on.
    for (bool grown = true; grown;) {
        grown = false;
        for (Box& part : parts)
            for (const Piece& piece : pieces)
                if (piece.draw >= kept && piece.box.meets(part) && !part.holds(piece.box.cutTo(screen))) {
                    part = part.joined(piece.box.cutTo(screen));
                    grown = true;
                }
        coalesce(parts);
    }
    long long area = 0;
    for (const Box& part : parts)
        area += part.area();
    // Drawing a part costs more than its pixels (every draw meeting it is
    // sent again): past most of the screen, one full drawing is cheaper.
    if (area * 10 > screen.area() * 6) return {screen};
    // Empty when no change shows on screen.
    return parts;
}

void FrameReuse::shown(std::span<const Draw> now, Box screen) {
    // Copied, so the caller may reuse its list for the next frame.
    shown_.assign(now.begin(), now.end());
    screen_ = screen;
    known_ = true;
}

void FrameReuse::forget() {
    // screen_ may stay stale, as known_ is tested before it.
    shown_.clear();
    known_ = false;
}

} // namespace tavi
