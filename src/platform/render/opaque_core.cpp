#include "platform/render/opaque_core.hpp"

namespace tavi {

OpaqueCore OpaqueCore::Of(const Bitmap& b) {
    if (b.rgba.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4) return {};
    const auto alpha = [&](int x, int y) {
        return b.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)) * 4 + 3];
    };
    const auto opaque = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (alpha(x, y) != 255) return false;
        return true;
    };
    int x0 = 0, y0 = 0, x1 = b.width, y1 = b.height;
    while (x0 < x1 && y0 < y1) {
        if (!opaque(x0, y0, x1, y0 + 1)) ++y0;
        else if (!opaque(x0, y1 - 1, x1, y1)) --y1;
        else if (!opaque(x0, y0, x0 + 1, y1)) ++x0;
        else if (!opaque(x1 - 1, y0, x1, y1)) --x1;
        else break;
    }
    if (x0 >= x1 || y0 >= y1) return {};
    const auto w = static_cast<float>(b.width), h = static_cast<float>(b.height);
    return {{static_cast<float>(x0) / w, static_cast<float>(y0) / h},
            {static_cast<float>(x1) / w, static_cast<float>(y1) / h}};
}

} // namespace tavi
