/*
 * Maps a C++ field type to its reader, its writer and a short name of its kind, chosen at compile
 * time through specializations of FieldCodec. Simple types are complete when read returns.
 * References to objects and components go through readReference, which leaves a resolver in the
 * LoadContext, so their fields hold their target only after resolveAll. Lists and arrays hand each
 * item to the codec of its type and extend the context's field name with the index, so any
 * supported type can be nested in them.
 */
#pragma once
// How each kind of field is read from a scene file and written in a dump.
// A reader throws FieldError saying what is wrong; the loader adds where.

#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/scene_file/load_context.hpp"
#include "platform/scene_object.hpp"
#include "platform/sprite.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace tavi {

using Json = nlohmann::json;

class AudioClip;
class AnimatorController;
class Tile;

// Left undefined on purpose of selection: a field type without a specialization fails to compile
// instead of being read wrongly. The second parameter lets a specialization be enabled by a
// condition, as the one for component pointers is.
template <class T, class = void>
struct FieldCodec;

// The object a reference names: "/Root/Child" from the roots, "./Child" or
// "../Sibling" from the object holding the field, otherwise a name or path
// found anywhere in the scene (first in hierarchy order). Throws FieldError.
SceneObject& resolveObjectPath(const SceneObject& holder, const std::string& path);

std::string describe(const Json& j);

template <>
struct FieldCodec<bool> {
    static constexpr const char* kind = "true or false";
    static void read(const Json& j, bool& out, LoadContext&);
    static std::string write(bool v);
};
template <>
struct FieldCodec<int> {
    static constexpr const char* kind = "whole number";
    static void read(const Json& j, int& out, LoadContext&);
    static std::string write(int v);
};
template <>
struct FieldCodec<float> {
    static constexpr const char* kind = "number";
    static void read(const Json& j, float& out, LoadContext&);
    static std::string write(float v);
};
template <>
struct FieldCodec<std::string> {
    static constexpr const char* kind = "text";
    static void read(const Json& j, std::string& out, LoadContext&);
    static std::string write(const std::string& v);
};
template <>
struct FieldCodec<Vec2> {
    static constexpr const char* kind = "[x, y]";
    static void read(const Json& j, Vec2& out, LoadContext&);
    static std::string write(Vec2 v);
};
template <>
struct FieldCodec<Vec3> {
    static constexpr const char* kind = "[x, y, z]";
    static void read(const Json& j, Vec3& out, LoadContext&);
    static std::string write(Vec3 v);
};
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Rgba> {
    static constexpr const char* kind = "colour";
    static void read(const Json& j, Rgba& out, LoadContext&);
    static std::string write(Rgba v);
};
template <>
struct FieldCodec<SceneObject*> {
    static constexpr const char* kind = "object path";
    static void read(const Json& j, SceneObject*& out, LoadContext& ctx);
    static std::string write(const SceneObject* v);
};
// Assets by name.
template <>
struct FieldCodec<SpriteRef> {
    static constexpr const char* kind = "sprite";
    static void read(const Json& j, SpriteRef& out, LoadContext&);
    static std::string write(const SpriteRef& v);
};
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static constexpr const char* kind = "sound";
    static void read(const Json& j, std::shared_ptr<const AudioClip>& out, LoadContext&);
    static std::string write(const std::shared_ptr<const AudioClip>& v);
};
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static constexpr const char* kind = "animator controller";
    static void read(const Json& j, std::shared_ptr<const AnimatorController>& out, LoadContext&);
    static std::string write(const std::shared_ptr<const AnimatorController>& v);
};

// A reference is the path of an object; to a component, the first component
// of the type on that object. Resolved once every object of the file exists.
template <class T, class Out>
void readReference(const Json& j, Out& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) throw FieldError("expected the path of an object, got " + describe(j));
    // Copied now because ctx.object moves on to other objects before the resolver runs, and
    // relative paths must start from the object that holds this field.
    const SceneObject* holder = ctx.object;
    // The resolver keeps the address of the field, not a copy. The field must stay where it is
    // until resolveAll has run: a component that moves, or a list that grows after its items were
    // read, would leave the reference pointing at dead memory. The path is copied because the JSON
    // value may be gone by then.
    ctx.defer([&out, holder, path = j.get<std::string>()] {
        SceneObject& o = resolveObjectPath(*holder, path);
        // An object reference takes the object itself; the other branch is compiled only for
        // component types, where getComponent makes sense.
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = &o;
        } else {
            T* c = o.getComponent<T>();
            if (!c) throw FieldError("'" + path + "' has no component of the wanted type");
            out = c;
        }
    });
}

// Gives the path of the object, or of the object a component sits on. The component type isn't
// part of the text, so two components on one object are written alike.
template <class T>
std::string writeReference(const T* v) {
    if (!v) return "null";
    if constexpr (std::is_same_v<T, SceneObject>)
        return v->path();
    else
        return v->object().path();
}

// Matches pointers to Component and to types derived from it. Pointers to SceneObject have their
// own full specialization above.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kind = "component path";
    static void read(const Json& j, T*& out, LoadContext& ctx) { readReference<T>(j, out, ctx); }
    static std::string write(const T* v) { return writeReference(v); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* kind = std::is_same_v<T, SceneObject> ? "object path" : "component path";
    // Out is deduced as Ref<T> here and as a plain pointer above, so readReference only needs a
    // target that accepts nullptr and a T*.
    static void read(const Json& j, Ref<T>& out, LoadContext& ctx) { readReference<T>(j, out, ctx); }
    static std::string write(const Ref<T>& v) { return writeReference<T>(v.get()); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kind = "list";
    static void read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, got " + describe(j));
        out.clear();
        // Sized in full before the first item is read. Growing the list item by item would move
        // earlier elements, whose addresses queued references may already hold. Clearing first
        // makes the new elements start from their default value.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) readItem(j[i], out[i], ctx, i);
    }
    static std::string write(const std::vector<T>& v) { return writeItems(v); }

    template <class Item>
    static void readItem(const Json& j, Item& out, LoadContext& ctx, std::size_t i) {
        // Item 2 of "Path.points" is read under the name "Path.points[2]", and a nested list adds
        // a further index. The old name is put back only on success: when the item's reader
        // throws, the longer name stays in the context, so the error names the exact item. A
        // queued reference records the indexed name too.
        const std::string field = ctx.field;
        ctx.field = field + "[" + std::to_string(i) + "]";
        FieldCodec<Item>::read(j, out, ctx);
        ctx.field = field;
    }
    // Takes any iterable list type so that the std::array codec can share it. An empty list gives
    // "[]".
    template <class List>
    static std::string writeItems(const List& v) {
        std::string s = "[";
        // Only the opening bracket is there before the first item, so the size test puts a comma
        // before later items.
        for (const auto& item : v) s += (s.size() > 1 ? ", " : "") + FieldCodec<T>::write(item);
        return s + "]";
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static constexpr const char* kind = "list";
    static void read(const Json& j, std::array<T, N>& out, LoadContext& ctx) {
        // The length is part of the type, so a list that is too short or too long is refused
        // before any element is changed.
        if (!j.is_array() || j.size() != N)
            throw FieldError("expected a list of " + std::to_string(N) + ", got " + describe(j));
        for (std::size_t i = 0; i < N; ++i) FieldCodec<std::vector<T>>::readItem(j[i], out[i], ctx, i);
    }
    static std::string write(const std::array<T, N>& v) { return FieldCodec<std::vector<T>>::writeItems(v); }
};

} // namespace tavi
