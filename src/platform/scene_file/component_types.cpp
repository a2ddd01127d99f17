/*
 * Holds the registered component types in one map by name and answers lookups by name, by C++ type
 * or by a live component. Inherited fields are not copied into a type: field and allFields climb
 * through baseType on each call, so a missing base shows up then and not at registration.
 */
#include "platform/scene_file/component_types.hpp"

#include <stdexcept>

namespace tavi {

// A type's own field wins over one of the same name in its base.
const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    const ComponentType* b = baseType();
    return b ? b->field(fieldName) : nullptr;
}

// The pointers lead into the registered types' own field lists, so those must not change while the
// result is in use.
std::vector<const FieldInfo*> ComponentType::allFields() const {
    std::vector<const FieldInfo*> out;
    if (const ComponentType* b = baseType()) out = b->allFields();
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

// Bases are found when first asked: registrations run in no fixed order.
const ComponentType* ComponentType::baseType() const {
    if (!base) return nullptr;
    const ComponentType* b = ComponentTypes::find(*base);
    if (!b) throw std::logic_error("component type " + name + " names a base that is not registered");
    return b;
}

namespace ComponentTypes {
namespace {
std::map<std::string, ComponentType, std::less<>>& all() {
    // Built on first use, so registrations made during static initialisation find it ready
    // whichever comes first.
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}
} // namespace

void add(ComponentType type) {
    // Copied because type is moved from before the error message needs the name.
    const std::string name = type.name;
    if (!all().emplace(name, std::move(type)).second)
        throw std::logic_error("component type " + name + " registered twice");
}

const ComponentType* find(std::string_view name) {
    auto it = all().find(name);
    return it == all().end() ? nullptr : &it->second;
}

const ComponentType* find(std::type_index type) {
    for (const auto& [name, t] : all())
        if (t.type == type) return &t;
    return nullptr;
}

const ComponentType* of(const Component& component) {
    for (const auto& [name, type] : all())
        if (type.is(component)) return &type;
    return nullptr;
}

std::string listing() {
    std::string out;
    // The map is ordered, so types are listed by name whatever order they registered in.
    for (const auto& [name, type] : all()) {
        out += name;
        if (const ComponentType* base = type.baseType()) out += " : " + base->name;
        out += "\n";
        for (const FieldInfo* f : type.allFields()) out += "    " + f->name + " (" + f->kind + ")\n";
    }
    return out;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, type] : all()) out.push_back(name);
    return out;
}

} // namespace ComponentTypes
} // namespace tavi
