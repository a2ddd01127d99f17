/*
 * Converts JSON values to typed fields and fields back to text for a dump. The readers check the
 * JSON type before they convert and put the offending value, shortened by describe, in the
 * FieldError. Plain values are stored at once, assets are looked up by name through readName, and
 * an object reference only queues work that later ends in resolveObjectPath. Text from the writers
 * is meant for people and can't always be read back: a sprite comes out as its bare name without
 * quotes, an animator controller just as "controller".
 */
#include "platform/scene_file/field_codec.hpp"

#include "platform/animation/animator_controller.hpp"
#include "platform/assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene.hpp"

#include <cmath>
#include <limits>
#include <sstream>

namespace tavi {

// Gives the JSON type and the value for an error message. Text over 40 characters is cut to 37
// plus "...", so a large list can't flood the message.
std::string describe(const Json& j) {
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(j.type_name()) + " " + text;
}

SceneObject& resolveObjectPath(const SceneObject& holder, const std::string& path) {
    SceneObject* found = nullptr;
    if (path.rfind("/", 0) == 0) {
        found = holder.scene().find(path.substr(1));
    } else if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) {
        const SceneObject* at = &holder;
        std::string rest = path;
        // Each "../" climbs one parent, so "../../Door" looks for "Door" from the grandparent.
        // Climbing past a root makes at null, which ends the loop and leads to the FieldError
        // below.
        while (at && rest.rfind("../", 0) == 0) {
            at = at->parent();
            rest = rest.substr(3);
        }
        if (rest.rfind("./", 0) == 0) rest = rest.substr(2);
        // Nothing is left after a path such as "../", so it names the ancestor itself. The
        // const_cast is needed because the climb starts from a const holder while callers get a
        // mutable object.
        if (at) found = rest.empty() ? const_cast<SceneObject*>(at) : at->find(rest);
        // Second try for a single name without a slash, looked up as a direct child of the object
        // reached.
        if (at && !found && rest.find('/') == std::string::npos) found = at->findChild(rest);
    } else {
        found = holder.scene().find(path);
    }
    if (!found) throw FieldError("no object '" + path + "'");
    return *found;
}

namespace {

float number(const Json& j) {
    if (!j.is_number()) throw FieldError("expected a number, got " + describe(j));
    return j.get<float>();
}

// Uses the stream's default of six significant digits, so 0.1f gives "0.1" and 1234567 gives
// "1.23457e+06". A dump can therefore hide small differences between values.
std::string writeFloat(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Calls read only for a string. On null it returns without touching the field, so callers must
// clear the field first. A FieldError passes through unchanged, while other standard exceptions
// from the lookup are rewrapped as FieldError, because that is the type the loader catches to add
// the place.
template <class Read>
void readName(const Json& j, Read read) {
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("expected a name, got " + describe(j));
    try {
        read(j.get<std::string>());
    } catch (const FieldError&) {
        throw;
    } catch (const std::exception& e) {
        throw FieldError(e.what());
    }
}

} // namespace

void FieldCodec<bool>::read(const Json& j, bool& out, LoadContext&) {
    if (!j.is_boolean()) throw FieldError("expected true or false, got " + describe(j));
    out = j.get<bool>();
}
std::string FieldCodec<bool>::write(bool v) { return v ? "true" : "false"; }

void FieldCodec<int>::read(const Json& j, int& out, LoadContext&) {
    // A value written as 3.0 is a floating-point number in JSON terms and is refused here,
    // although it is whole.
    if (!j.is_number_integer()) throw FieldError("expected a whole number, got " + describe(j));
    // Read into 64 bits first, so that 2147483648 is still intact for the range check and is
    // reported instead of being narrowed.
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw FieldError("number out of range: " + j.dump());
    out = static_cast<int>(v);
}
std::string FieldCodec<int>::write(int v) { return std::to_string(v); }

void FieldCodec<float>::read(const Json& j, float& out, LoadContext&) { out = number(j); }
std::string FieldCodec<float>::write(float v) { return writeFloat(v); }

void FieldCodec<std::string>::read(const Json& j, std::string& out, LoadContext&) {
    if (!j.is_string()) throw FieldError("expected a text, got " + describe(j));
    out = j.get<std::string>();
}
// Dumped as a JSON string, so quotes and line breaks inside the text are escaped and the field
// stays on one line.
std::string FieldCodec<std::string>::write(const std::string& v) { return Json(v).dump(); }

void FieldCodec<Vec2>::read(const Json& j, Vec2& out, LoadContext&) {
    if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y], got " + describe(j));
    out = {number(j[0]), number(j[1])};
}
std::string FieldCodec<Vec2>::write(Vec2 v) { return "[" + writeFloat(v.x) + ", " + writeFloat(v.y) + "]"; }

void FieldCodec<Vec3>::read(const Json& j, Vec3& out, LoadContext&) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        throw FieldError("expected [x, y] or [x, y, z], got " + describe(j));
    // A missing z becomes 0. A caller that wants another default has to replace it afterwards, as
    // the loader does for a scale.
    out = {number(j[0]), number(j[1]), j.size() == 3 ? number(j[2]) : 0.0f};
}
std::string FieldCodec<Vec3>::write(Vec3 v) {
    return "[" + writeFloat(v.x) + ", " + writeFloat(v.y) + ", " + writeFloat(v.z) + "]";
}

void FieldCodec<Rgba>::read(const Json& j, Rgba& out, LoadContext&) {
    if (j.is_string()) {
        const std::string hex = j.get<std::string>();
        const bool ok = hex.size() == 7 || hex.size() == 9;
        // The digits are checked before channel runs, so std::stoi only sees pairs of hex digits.
        if (!ok || hex[0] != '#' || hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw FieldError("expected #rrggbb or #rrggbbaa, got " + describe(j));
        // Two hex digits at the given position become 0..1: in "#ff8000" position 1 gives 255/255
        // = 1, position 3 gives 128/255, about 0.5, and position 5 gives 0. Without an alpha pair
        // the colour is opaque.
        auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
        out = {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw FieldError("expected [r, g, b, a] or \"#rrggbb\", got " + describe(j));
    // Numbers in a list are taken as they are, with no clamping to 0..1.
    out = {number(j[0]), number(j[1]), number(j[2]), j.size() == 4 ? number(j[3]) : 1.0f};
}
std::string FieldCodec<Rgba>::write(Rgba v) {
    return "[" + writeFloat(v.r) + ", " + writeFloat(v.g) + ", " + writeFloat(v.b) + ", " + writeFloat(v.a) + "]";
}

void FieldCodec<SceneObject*>::read(const Json& j, SceneObject*& out, LoadContext& ctx) {
    readReference<SceneObject>(j, out, ctx);
}
std::string FieldCodec<SceneObject*>::write(const SceneObject* v) { return writeReference(v); }

void FieldCodec<SpriteRef>::read(const Json& j, SpriteRef& out, LoadContext&) {
    // Cleared first so that JSON null means no sprite, and an unknown name doesn't leave the
    // previous one in place.
    out = nullptr;
    readName(j, [&](const std::string& name) {
        if (!Assets::sprites().has(name)) throw FieldError("no sprite '" + name + "'");
        out = Assets::sprites().get(name);
    });
}
std::string FieldCodec<SpriteRef>::write(const SpriteRef& v) { return v ? v->name : "null"; }

void FieldCodec<std::shared_ptr<const AudioClip>>::read(const Json& j, std::shared_ptr<const AudioClip>& out,
                                                        LoadContext&) {
    out = nullptr;
    readName(j, [&](const std::string& name) { out = Assets::clip(name); });
}
std::string FieldCodec<std::shared_ptr<const AudioClip>>::write(const std::shared_ptr<const AudioClip>& v) {
    return v ? v->name() : "null";
}

void FieldCodec<std::shared_ptr<const AnimatorController>>::read(const Json& j,
                                                                 std::shared_ptr<const AnimatorController>& out,
                                                                 LoadContext&) {
    out = nullptr;
    readName(j, [&](const std::string& name) { out = Assets::animator(name); });
}
std::string FieldCodec<std::shared_ptr<const AnimatorController>>::write(
    const std::shared_ptr<const AnimatorController>& v) {
    return v ? "controller" : "null";
}

} // namespace tavi
