#include "platform/render/opaque_core.hpp"

#include <algorithm>
#include <iterator>

namespace tavi {

OpaqueCore OpaqueCore::Of(const Bitmap& b) {
    if (b.rgba.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4) return {};
    const auto alpha = [&](int x, int y) {
        return b.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)) * 4 + 3];
    };
    const auto seeThrough = [&](int x0, int y0, int x1, int y1) {
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += alpha(x, y) != 255;
        return n;
    };
    // The border line with the largest share of see-through pixels goes
    // first: peeling rows first would take every row of art whose last
    // column alone is soft (art rasterised a pixel wider than its shape).
    int x0 = 0, y0 = 0, x1 = b.width, y1 = b.height;
    while (x0 < x1 && y0 < y1) {
        const double w = x1 - x0, h = y1 - y0;
        const double shares[] = {static_cast<double>(seeThrough(x0, y0, x1, y0 + 1)) / w,
                                 static_cast<double>(seeThrough(x0, y1 - 1, x1, y1)) / w,
                                 static_cast<double>(seeThrough(x0, y0, x0 + 1, y1)) / h,
                                 static_cast<double>(seeThrough(x1 - 1, y0, x1, y1)) / h};
        const auto side = std::max_element(std::begin(shares), std::end(shares)) - std::begin(shares);
        if (shares[side] == 0) break;
        if (side == 0) ++y0;
        else if (side == 1) --y1;
        else if (side == 2) ++x0;
        else --x1;
    }
    // A hole inside: cut the rectangle short of it on the side that keeps
    // the most, a few times; art with many holes has no core.
    for (int cuts = 0; x0 < x1 && y0 < y1; ++cuts) {
        int hx = -1, hy = -1;
        for (int y = y0; y < y1 && hx < 0; ++y)
            for (int x = x0; x < x1; ++x)
                if (alpha(x, y) != 255) {
                    hx = x;
                    hy = y;
                    break;
                }
        if (hx < 0) break;
        if (cuts == 8) return {};
        const long above = static_cast<long>(hy - y0), below = static_cast<long>(y1 - hy - 1);
        const long left = static_cast<long>(hx - x0), right = static_cast<long>(x1 - hx - 1);
        const long w = x1 - x0, h = y1 - y0;
        const long best = std::max({above * w, below * w, left * h, right * h});
        if (best == above * w) y1 = hy;
        else if (best == below * w) y0 = hy + 1;
        else if (best == left * h) x1 = hx;
        else x0 = hx + 1;
    }
    if (x0 >= x1 || y0 >= y1) return {};
    const auto w = static_cast<float>(b.width), h = static_cast<float>(b.height);
    return {{static_cast<float>(x0) / w, static_cast<float>(y0) / h},
            {static_cast<float>(x1) / w, static_cast<float>(y1) / h}};
}

} // namespace tavi
