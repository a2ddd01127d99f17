#pragma once
// A sound definition as written: one `key value` per line, `#` starts a
// comment. Every complaint names the file and the line, so a broken
// definition stops the build with a message that says where to look.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

class DefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Entry {
    std::string key;
    std::string value;  // tabs turned into spaces
    int line = 0;
};

// The pieces between separators, empty ones kept (so "C2++E2" is caught).
std::vector<std::string_view> split(std::string_view text, char separator);

class Definition {
public:
    // fileName is only used in messages. Throws DefinitionError for a line
    // whose key is malformed or that has no value.
    static Definition parse(std::string_view text, std::string fileName);
    // An unreadable file is a DefinitionError too.
    static Definition load(const std::filesystem::path& path);

    const std::string& fileName() const { return fileName_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Depends only on the keys and values in order, not on comments or
    // spacing: the seed of the definition's noise.
    std::uint64_t fingerprint() const;

    // "file:line: field 'key': why"
    [[noreturn]] void fail(const Entry& entry, std::string_view why) const;
    // "file: field 'key' is missing"
    [[noreturn]] void failMissing(std::string_view key) const;

private:
    Definition() = default;
    [[noreturn]] void failAt(int line, std::string_view why) const;

    std::string fileName_;
    std::vector<Entry> entries_;
};

} // namespace soundgen
