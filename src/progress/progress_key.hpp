#pragma once
// A progress key that a scene file names (a completion flag a tappable,
// pick-up or portal reads). Reading it checks it against the catalogue, so
// a typo is a load error instead of a tappable that silently never retires.
// An empty or one-character value names no key.

#include "progress/progress_keys.hpp"

#include "platform/scene_file/field_codec.hpp"

#include <string>

namespace tavi {

struct ProgressKey {
    std::string name;

    ProgressKey() = default;
    ProgressKey(std::string key) : name(std::move(key)) {}
    ProgressKey(const char* key) : name(key) {}

    operator const std::string&() const { return name; }
    // Whether it names a key at all.
    bool named() const { return name.size() > 1; }
    bool operator==(const ProgressKey&) const = default;
};

template <>
struct FieldCodec<ProgressKey> {
    static constexpr const char* kind = "progress key";
    static void read(const Json& j, ProgressKey& out, LoadContext& ctx) {
        FieldCodec<std::string>::read(j, out.name, ctx);
        if (out.named() && !ProgressKeys::catalogued(out.name))
            throw FieldError("\"" + out.name + "\" is not a key of the progress catalogue (src/progress/progress_keys.hpp)");
    }
    static std::string write(const ProgressKey& v) { return FieldCodec<std::string>::write(v.name); }
};

} // namespace tavi
