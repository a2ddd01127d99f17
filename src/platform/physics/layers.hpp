#pragma once
// The named layers of scene objects and the bit masks that queries filter by.

#include <array>
#include <string_view>

namespace tavi {

inline constexpr int kAllLayers = ~0;

namespace Layers {

inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Ground = 8;

struct Entry {
    std::string_view name;
    int index;
};

inline constexpr std::array<Entry, 3> kTable{{
    {"Default", Default},
    {"UI", UI},
    {"Ground", Ground},
}};

// The layer's index, or -1 for a name not in the table.
constexpr int nameToLayer(std::string_view name) {
    for (const Entry& e : kTable)
        if (e.name == name) return e.index;
    return -1;
}

// The layer's bit, or 0 for a name not in the table.
constexpr int mask(std::string_view name) {
    const int index = nameToLayer(name);
    return index < 0 ? 0 : 1 << index;
}

// Whether an object on layer passes the mask; layers outside 0..31 never do.
constexpr bool inMask(int layer, int layerMask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

} // namespace Layers
} // namespace tavi
