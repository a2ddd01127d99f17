#pragma once
// Tile kinds by name, for scene files. A tile in a file is an object:
//
//   {"sprite": "grass"}                           the standard kind
//   {"blank": true}                               a tile without a sprite
//   {"kind": "Pebbles", "m_Sprites": [...]}       a registered kind and its keys
//
// with an optional "color". A map's "tiles" runs and a component's tile
// field (std::shared_ptr<const Tile>) both read this form. A kind registers
// next to its class:
//
//   const TileKindRegistration<Pebbles> registration{"Pebbles", {"m_Sprites"},
//       [](Pebbles& t, const Json& run, LoadContext& ctx) { ... }};

#include "platform/scene_file/field_codec.hpp"
#include "platform/tilemap.hpp"

#include <functional>
#include <typeindex>
#include <memory>
#include <string>
#include <vector>

namespace tavi {

namespace TileKinds {
struct Kind {
    std::string name;
    // The keys of a tile object the kind reads besides the common ones.
    std::vector<std::string> keys;
    std::function<std::shared_ptr<Tile>(const Json& tile, LoadContext&)> make;
    std::type_index type = typeid(Tile);
};
void add(Kind kind);

// The keys every tile object may have besides a kind's own.
bool isCommonKey(const std::string& key);
// What a dump writes for a tile: its kind's name, its sprite, or "blank".
std::string describe(const Tile& tile);
// Reads a tile object; extraKeys are keys the caller reads itself (a run's
// "cells"). Throws FieldError naming what is wrong.
std::shared_ptr<Tile> read(const Json& tile, LoadContext& ctx, const std::vector<std::string>& extraKeys = {});
} // namespace TileKinds

template <class T>
struct TileKindRegistration {
    TileKindRegistration(std::string name, std::vector<std::string> keys,
                         std::function<void(T&, const Json&, LoadContext&)> readKeys) {
        TileKinds::add({std::move(name), std::move(keys), [readKeys](const Json& j, LoadContext& ctx) {
                            auto tile = std::make_shared<T>();
                            readKeys(*tile, j, ctx);
                            return std::shared_ptr<Tile>(tile);
                        },
                        typeid(T)});
    }
};

template <>
struct FieldCodec<std::shared_ptr<const Tile>> {
    static constexpr const char* kind = "tile";
    static void read(const Json& j, std::shared_ptr<const Tile>& out, LoadContext& ctx) {
        out = TileKinds::read(j, ctx);
    }
    static std::string write(const std::shared_ptr<const Tile>& v) { return v ? TileKinds::describe(*v) : "null"; }
};

} // namespace tavi
