/*
 * Collects rule violations as finished lines, each built from the place last set with at, so at
 * must be called before a component is validated.
 */
#include "platform/scene_file/scene_check.hpp"

namespace tavi {

void SceneCheck::at(std::string objectPath, std::string typeName) {
    objectPath_ = std::move(objectPath);
    typeName_ = std::move(typeName);
}

void SceneCheck::problem(const std::string& field, const std::string& what) {
    std::string where = file_ + ": " + objectPath_ + ": " + typeName_;
    if (!field.empty()) where += "." + field;
    problems_.push_back(where + ": " + what);
}

std::string SceneCheck::report() const {
    std::string out;
    // Newlines go between problems only, so the report doesn't end in one.
    for (const auto& p : problems_) out += (out.empty() ? "" : "\n") + p;
    return out;
}

} // namespace tavi
