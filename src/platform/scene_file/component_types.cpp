#include "platform/scene_file/component_types.hpp"

#include <stdexcept>

namespace tavi {

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

namespace ComponentTypes {
namespace {
std::map<std::string, ComponentType, std::less<>>& all() {
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}
} // namespace

void add(ComponentType type) {
    const std::string name = type.name;
    if (!all().emplace(name, std::move(type)).second)
        throw std::logic_error("component type " + name + " registered twice");
}

const ComponentType* find(std::string_view name) {
    auto it = all().find(name);
    return it == all().end() ? nullptr : &it->second;
}

const ComponentType* of(const Component& component) {
    for (const auto& [name, type] : all())
        if (type.is(component)) return &type;
    return nullptr;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, type] : all()) out.push_back(name);
    return out;
}

} // namespace ComponentTypes
} // namespace tavi
