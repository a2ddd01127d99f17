#pragma once
// What reading a scene or prefab file knows while it reads one value: where
// it is (file, object path, field) for messages, and the references to
// resolve once every object exists.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavi {

class SceneObject;

// A scene file could not be loaded; the message names the file, the object
// path and the field.
struct SceneLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown by field readers with what is wrong; the loader adds the place.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // The object whose fields are being read (references start from it).
    SceneObject* object = nullptr;
    std::string objectPath;
    std::string field;

    // "file: path: field: what".
    std::string where() const;
    [[noreturn]] void fail(const std::string& what) const;

    // Runs after every object of the file exists; a throwing resolver is a
    // dangling reference at the place recorded now.
    void defer(std::function<void()> resolve);
    // Takes over another file's references (a prefab's), so they may point
    // at objects of the including file; their messages keep the other file.
    void adopt(LoadContext& other);
    void resolveAll();

private:
    struct Deferred {
        std::function<void()> resolve;
        std::string where;
    };
    std::string file_;
    std::vector<Deferred> deferred_;
};

} // namespace tavi
