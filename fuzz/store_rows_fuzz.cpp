// The store reading back rows of any kind and value. The input is one row a
// line: "KIND TYPE KEY VALUE", where KIND is the number in the kind column and
// TYPE how the value is stored: i (integer), f (real), t (text), b (blob) or
// n (null). A line "version N" sets the file's schema version.
//
// Whatever the rows, opening never crashes, hands out no float that is not
// finite, and leaves a file that opens the second time without a warning.

#include "platform/log.hpp"
#include "platform/sqlite_store.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tavi;

int warnings = 0;

const fs::path& folder() {
    static const fs::path dir = [] {
        Log::setSink([](Log::Level level, std::string_view) {
            if (level == Log::Level::Warning) ++warnings;
        });
        // Every open syncs the file; in memory that costs next to nothing.
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path d = base / ("tavi-fuzz-store-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void fail() {
    std::abort();
}

// Writes the rows behind the store's back.
std::vector<std::string> writeRows(const fs::path& file, const std::string& text) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)",
                       -1, &insert, nullptr);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first, type, key;
        words >> first;
        if (first == "version") {
            long version = 0;
            words >> version;
            sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr,
                         nullptr, nullptr);
            continue;
        }
        words >> type >> key;
        std::string value;
        std::getline(words, value);
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, std::strtoll(first.c_str(), nullptr, 10));
        switch (type.empty() ? 'n' : type[0]) {
        case 'i':
            sqlite3_bind_int64(insert, 3, std::strtoll(value.c_str(), nullptr, 10));
            break;
        case 'f':
            sqlite3_bind_double(insert, 3, std::strtod(value.c_str(), nullptr));
            break;
        case 't':
            sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
            break;
        case 'b':
            sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(insert, 3);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        keys.push_back(key);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = folder();
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
    const fs::path file = dir / "progress.db";
    SqliteStore::open(file)->flush(); // an empty store, with the schema
    const std::vector<std::string> keys =
        writeRows(file, std::string(reinterpret_cast<const char*>(data), size));

    {
        const auto store = SqliteStore::open(file);
        for (const std::string& key : keys)
            if (!std::isfinite(store->getFloat(key))) fail();
        store->setInt("after", 1);
        store->flush();
    }
    // Whatever was wrong was dealt with once.
    warnings = 0;
    const auto again = SqliteStore::open(file);
    if (warnings != 0 || again->getInt("after") != 1) fail();
    return 0;
}
