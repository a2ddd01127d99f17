#pragma once
// What a component's validate step finds wrong once a whole scene file has
// been read and its references resolved: a broken naming rule, a reference
// to the wrong kind of object. Each problem becomes part of the load error,
// which names the file, the object and the field.

#include <string>
#include <vector>

namespace tavi {

class SceneCheck {
public:
    explicit SceneCheck(std::string file) : file_(std::move(file)) {}

    // field: the field the rule is about ("" for the component as a whole).
    void problem(const std::string& field, const std::string& what);
    bool passed() const { return problems_.empty(); }
    // One problem a line.
    std::string report() const;

    // Where the component being checked sits; set by the loader.
    void at(std::string objectPath, std::string typeName);

private:
    std::string file_;
    std::string objectPath_;
    std::string typeName_;
    std::vector<std::string> problems_;
};

} // namespace tavi
