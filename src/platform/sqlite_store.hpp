#pragma once
// The store the game saves to: one SQLite file, read whole at start and written at flush.

#include "platform/store.hpp"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace tavi {

class SqliteStore final : public CachedStore {
public:
    // Opens (creating if needed) the store file at path, creating parent folders.
    // A file that cannot be read as a store (corrupt, not SQLite, wrong schema) is renamed aside
    // to "<path>.broken-<n>" (first free n), a warning naming both paths is logged, and a fresh
    // store starts. Entries that cannot be read back (a value not of its kind, a float that is
    // not finite) are dropped, each named in a warning, after a copy of the file is kept under
    // the same kind of name; every other entry is kept. If the file cannot be opened, written
    // or moved aside, the store still works, saveFailing() is true and every flush tries again.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& path);

    // Drops unflushed changes, as a crash would.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // On failure (disk full, file gone, locked, read-only) logs a warning and keeps the changes
    // for the next flush, which opens the file afresh; never throws.
    void flush() override;
    bool saveFailing() const override { return saveFailing_; }

private:
    class Connection;

    explicit SqliteStore(std::filesystem::path path);
    void onChanged(const std::string& key) override;
    void onDeletedAll() override;

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_; // null when nothing can be saved
    std::set<std::string, std::less<>> changedKeys_;
    bool deleteAllPending_ = false;
    bool saveFailing_ = false;
};

} // namespace tavi
