/*
 * Turns tile objects from scene files into Tile instances through a table of kinds keyed by name.
 * Registrations fill the table through add; read then looks up the "kind" key, lets that kind
 * build the tile and lays the common sprite and colour over it. describe goes the other way, from
 * a tile's dynamic type back to a name.
 */
#include "platform/tile_kinds.hpp"

#include <algorithm>
#include <map>

namespace tavi::TileKinds {
namespace {

// Built on first use, so registrations that run as static initialisers in other source files can
// add to it in whatever order they run.
std::map<std::string, Kind, std::less<>>& kinds() {
    static std::map<std::string, Kind, std::less<>> table;
    return table;
}

const Kind* kindOf(const Tile& tile) {
    for (const auto& [name, kind] : kinds())
        if (kind.type == typeid(tile)) return &kind;
    return nullptr;
}

constexpr const char* kCommonKeys[] = {"sprite", "blank", "color", "kind"};

} // namespace

void add(Kind kind) {
    // Copied rather than moved out, because the stored kind keeps its name for describe. Adding a
    // name again replaces the earlier kind.
    std::string name = kind.name;
    kinds().insert_or_assign(std::move(name), std::move(kind));
}

bool isCommonKey(const std::string& key) {
    return std::find(std::begin(kCommonKeys), std::end(kCommonKeys), key) != std::end(kCommonKeys);
}

std::string describe(const Tile& tile) {
    if (const Kind* kind = kindOf(tile)) return kind->name;
    return tile.sprite ? tile.sprite->name : "blank";
}

std::shared_ptr<Tile> read(const Json& j, LoadContext& ctx, const std::vector<std::string>& extraKeys) {
    if (!j.is_object()) throw FieldError("expected a tile {\"sprite\": ...}, got " + tavi::describe(j));
    const Kind* kind = nullptr;
    if (j.contains("kind")) {
        if (!j["kind"].is_string()) throw FieldError("a tile's \"kind\" is the name of a tile kind");
        const auto it = kinds().find(j["kind"].get<std::string>());
        if (it == kinds().end()) throw FieldError("no tile kind '" + j["kind"].get<std::string>() + "'");
        kind = &it->second;
    }
    // Checked before the tile is built, so an unknown key is reported before the kind's make sees
    // the object.
    for (const auto& [key, value] : j.items()) {
        const bool known = isCommonKey(key) ||
                           std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end() ||
                           (kind && std::find(kind->keys.begin(), kind->keys.end(), key) != kind->keys.end());
        if (!known) throw FieldError("unknown key \"" + key + "\" in a tile");
    }
    std::shared_ptr<Tile> tile = kind ? kind->make(j, ctx) : std::make_shared<Tile>();
    // "blank": true wins over a sprite given beside it, while "blank": false without a sprite or
    // kind still ends in the error below.
    const bool blank = j.contains("blank") && j["blank"].is_boolean() && j["blank"].get<bool>();
    if (!blank && j.contains("sprite")) {
        FieldCodec<SpriteRef>::read(j["sprite"], tile->sprite, ctx);
    } else if (!blank && !kind) {
        throw FieldError("a tile needs a \"sprite\", a \"kind\" or \"blank\": true");
    }
    // Read after make, so a colour in the file replaces one the kind set.
    if (j.contains("color")) FieldCodec<Rgba>::read(j["color"], tile->color, ctx);
    return tile;
}

} // namespace tavi::TileKinds
