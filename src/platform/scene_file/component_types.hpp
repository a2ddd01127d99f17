#pragma once
// The registry of component types that scene files may name. Each class
// registers its type name and its own fields once, next to the class:
//
//   namespace {
//   const ComponentRegistration<Door> registration{"Door", [](FieldList<Door>& f) {
//       f.add("speed", &Door::speed);
//       f.add("target", &Door::target);            // Ref<SceneObject>: a path
//       f.add("open", &Door::isOpen, &Door::setOpen);   // getter and setter
//   }};
//   }
//
// A subclass names its registered base and inherits the base's fields:
//
//   const ComponentRegistration<StoneInteract, Interact> registration{"StoneInteract", ...};
//
// Field kinds and how files write them are in docs/scene-files.md.

#include "platform/scene_file/field_codec.hpp"
#include "platform/scene_object.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tavi {

struct FieldInfo {
    std::string name;
    // How a file writes it ("number", "object path", ...), for listings.
    std::string kind;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<std::string(const Component&)> write;
};

struct ComponentType {
    std::string name;
    std::function<Component&(SceneObject&)> add;
    // Whether a component is of this type (exactly, not a subclass).
    std::function<bool(const Component&)> is;
    std::type_index type = typeid(void);
    // The registered base class whose fields this type inherits.
    std::optional<std::type_index> base;
    // Its own fields; a base's come through field() and allFields().
    std::vector<FieldInfo> fields;

    const FieldInfo* field(std::string_view fieldName) const;
    // The base's fields first, then its own.
    std::vector<const FieldInfo*> allFields() const;
    const ComponentType* baseType() const;
};

namespace ComponentTypes {
void add(ComponentType type);
const ComponentType* find(std::string_view name);
const ComponentType* find(std::type_index type);
// The registered type of a component, or nullptr.
const ComponentType* of(const Component& component);
std::vector<std::string> names();
// Every type with its base and its fields (name and kind), one field a line.
std::string listing();
} // namespace ComponentTypes

template <class T>
std::string fieldKind() {
    if constexpr (requires { FieldCodec<T>::kind; })
        return FieldCodec<T>::kind;
    else
        return "value";
}

template <class C>
class FieldList {
public:
    explicit FieldList(ComponentType& type) : type_(type) {}

    // A member of the class or of one of its bases.
    template <class T, class B>
        requires std::is_base_of_v<B, C>
    FieldList& add(std::string name, T B::*member) {
        type_.fields.push_back({std::move(name), fieldKind<T>(),
                                [member](Component& c, const Json& j, LoadContext& ctx) {
                                    FieldCodec<T>::read(j, static_cast<C&>(c).*member, ctx);
                                },
                                [member](const Component& c) {
                                    return FieldCodec<T>::write(static_cast<const C&>(c).*member);
                                }});
        return *this;
    }

    // A field behind a getter and a setter.
    template <class G, class T, class B>
        requires std::is_base_of_v<B, C>
    FieldList& add(std::string name, G (B::*getter)() const, void (B::*setter)(T)) {
        using Value = std::remove_cvref_t<T>;
        type_.fields.push_back({std::move(name), fieldKind<Value>(),
                                [setter](Component& c, const Json& j, LoadContext& ctx) {
                                    Value v{};
                                    FieldCodec<Value>::read(j, v, ctx);
                                    (static_cast<C&>(c).*setter)(std::move(v));
                                },
                                [getter](const Component& c) {
                                    return FieldCodec<Value>::write((static_cast<const C&>(c).*getter)());
                                }});
        return *this;
    }

    // A field with its own reader and writer.
    FieldList& addCustom(std::string name, std::function<void(C&, const Json&, LoadContext&)> read,
                         std::function<std::string(const C&)> write) {
        type_.fields.push_back({std::move(name), "custom",
                                [read](Component& c, const Json& j, LoadContext& ctx) { read(static_cast<C&>(c), j, ctx); },
                                [write](const Component& c) { return write(static_cast<const C&>(c)); }});
        return *this;
    }

    // An enum written by name.
    template <class E, class B>
        requires std::is_base_of_v<B, C>
    FieldList& addEnum(std::string name, E B::*member, std::vector<std::pair<std::string, E>> names) {
        auto table = std::make_shared<const std::vector<std::pair<std::string, E>>>(std::move(names));
        type_.fields.push_back({std::move(name), "one of its names",
                                [member, table](Component& c, const Json& j, LoadContext&) {
                                    static_cast<C&>(c).*member = readEnum(j, *table);
                                },
                                [member, table](const Component& c) {
                                    for (const auto& [n, v] : *table)
                                        if (v == static_cast<const C&>(c).*member) return n;
                                    return std::string("?");
                                }});
        return *this;
    }

private:
    template <class E>
    static E readEnum(const Json& j, const std::vector<std::pair<std::string, E>>& table) {
        if (j.is_string())
            for (const auto& [n, v] : table)
                if (n == j.get<std::string>()) return v;
        std::string known;
        for (const auto& [n, v] : table) known += (known.empty() ? "" : ", ") + n;
        throw FieldError("expected one of " + known + ", got " + j.dump());
    }

    ComponentType& type_;
};

template <class C, class Base = void>
struct ComponentRegistration {
    ComponentRegistration(std::string name, std::function<void(FieldList<C>&)> declareFields = {}) {
        static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, C>);
        ComponentType type;
        type.name = std::move(name);
        type.add = [](SceneObject& o) -> Component& { return o.addComponent<C>(); };
        type.is = [](const Component& c) { return typeid(c) == typeid(C); };
        type.type = typeid(C);
        if constexpr (!std::is_void_v<Base>) type.base = typeid(Base);
        FieldList<C> fields(type);
        if (declareFields) declareFields(fields);
        ComponentTypes::add(std::move(type));
    }
};

} // namespace tavi
