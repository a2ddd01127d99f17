// Where art is fully opaque decides what may be copied unblended and what
// hides the world beneath; a core too small costs a full drawing a frame.

#include "platform/render/opaque_core.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

// Rows of '#' (opaque) and '.' (soft) as a bitmap.
Bitmap alphaMap(const std::vector<std::string>& rows) {
    Bitmap b;
    b.height = static_cast<int>(rows.size());
    b.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (const char c : row)
            b.rgba.insert(b.rgba.end(), {10, 20, 30, static_cast<std::uint8_t>(c == '#' ? 255 : 128)});
    return b;
}

TEST(OpaqueCore, KeepsTheLargestOpaqueRectangleItsPeelingFinds) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int x0, y0, x1, y1; // in pixels; x0 > x1 for no core
    } cases[] = {
        {"all opaque", {"####", "####", "####"}, 0, 0, 4, 3},
        // Art rasterised a pixel wider than its shape: only that column goes.
        {"a soft last column", {"####.", "####.", "####.", "####."}, 0, 0, 4, 4},
        {"a soft first row", {".....", "#####", "#####"}, 0, 1, 5, 3},
        {"a soft border all round", {"......", ".####.", ".####.", "......"}, 1, 1, 5, 3},
        {"a hole cuts it short", {"#####", "#####", "###.#", "#####"}, 0, 0, 3, 4},
        {"nothing opaque", {"...", "..."}, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bitmap b = alphaMap(c.rows);
        const OpaqueCore core = OpaqueCore::Of(b);
        const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
        if (c.x0 > c.x1) {
            EXPECT_GT(core.min.x, core.max.x);
            continue;
        }
        EXPECT_FLOAT_EQ(core.min.x * w, static_cast<float>(c.x0));
        EXPECT_FLOAT_EQ(core.min.y * h, static_cast<float>(c.y0));
        EXPECT_FLOAT_EQ(core.max.x * w, static_cast<float>(c.x1));
        EXPECT_FLOAT_EQ(core.max.y * h, static_cast<float>(c.y1));
    }
}

} // namespace
} // namespace tavi
