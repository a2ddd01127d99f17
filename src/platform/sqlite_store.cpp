#include "platform/sqlite_store.hpp"

#include "platform/log.hpp"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace tavi {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// Nothing but the game itself should hold the file, so a lock is not worth waiting long for.
constexpr int kBusyTimeoutMs = 100;

// unreadable: the file is not a store at all, as opposed to locked, not permitted or a disk error.
class Failure : public std::runtime_error {
public:
    Failure(bool unreadable, const std::string& what)
        : std::runtime_error(what), unreadable_(unreadable) {}
    bool unreadable() const { return unreadable_; }

private:
    bool unreadable_;
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw Failure(isDamage(rc), sqlite3_errmsg(db));
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    // The SQL is fixed, so if it does not compile the file holds some other schema.
    if (rc != SQLITE_OK)
        throw Failure(isDamage(rc) || (rc & 0xff) == SQLITE_ERROR, sqlite3_errmsg(db));
    return statement;
}

void exec(sqlite3* db, const std::string& sql) {
    check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr));
}

// The first column of the first row.
int queryInt(sqlite3* db, const char* sql) {
    const Statement statement = prepare(db, sql);
    const int rc = sqlite3_step(statement.get());
    check(db, rc);
    if (rc != SQLITE_ROW) throw Failure(true, std::string(sql) + " returned nothing");
    return sqlite3_column_int(statement.get(), 0);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    check(sqlite3_db_handle(statement),
          sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                              SQLITE_UTF8));
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The first free "<path>.broken-<n>".
fs::path asideName(const fs::path& path) {
    for (int n = 1;; ++n) {
        fs::path aside = path;
        aside += ".broken-" + std::to_string(n);
        std::error_code missing;
        if (!fs::exists(fs::symlink_status(aside, missing))) return aside;
    }
}

fs::path moveAside(const fs::path& path, std::error_code& error) {
    const fs::path aside = asideName(path);
    fs::rename(path, aside, error);
    return aside;
}

fs::path copyAside(const fs::path& path, std::error_code& error) {
    const fs::path aside = asideName(path);
    fs::copy_file(path, aside, error);
    return aside;
}

} // namespace

class SqliteStore::Connection {
public:
    // Opens the file and makes sure it holds a store; throws Failure.
    explicit Connection(const fs::path& path) {
        sqlite3* raw = nullptr;
        const std::u8string name = path.u8string();
        const int rc = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        check(db(), rc);
        sqlite3_busy_timeout(db(), kBusyTimeoutMs);
        // With SQLite's default rollback journal and full syncs, a crash at any point of a
        // flush leaves the file as the previous flush made it.
        exec(db(), "PRAGMA synchronous = FULL");
        checkIntegrity();
        createSchemaIfEmpty();
        select_ = prepare(db(), "SELECT rowid, key, kind, value FROM entries");
        upsert_ = prepare(db(), "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key) DO UPDATE SET kind = ?2, value = ?3");
        erase_ = prepare(db(), "DELETE FROM entries WHERE key = ?1");
        eraseAll_ = prepare(db(), "DELETE FROM entries");
    }

    // A row that cannot be read back as it was written.
    struct BadRow {
        sqlite3_int64 rowid;
        std::string key;
        std::string why;
    };

    // The good rows; the others go to bad, so that one spoilt entry costs only itself.
    Entries load(std::vector<BadRow>& bad) {
        Entries loaded;
        sqlite3_stmt* row = select_.get();
        int rc;
        while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
            // The type first: reading a column as text converts it.
            const bool textKey = sqlite3_column_type(row, 1) == SQLITE_TEXT;
            std::string key = columnText(row, 1);
            std::string why;
            std::optional<Value> value = columnValue(row, why);
            if (!textKey) why = "the key is not a text";
            if (why.empty())
                loaded.emplace(std::move(key), std::move(*value));
            else
                bad.push_back({sqlite3_column_int64(row, 0), std::move(key), std::move(why)});
        }
        sqlite3_reset(row);
        check(db(), rc);
        return loaded;
    }

    void dropRows(const std::vector<BadRow>& bad) {
        const Statement drop = prepare(db(), "DELETE FROM entries WHERE rowid = ?1");
        exec(db(), "BEGIN IMMEDIATE");
        try {
            for (const BadRow& row : bad) {
                check(db(), sqlite3_bind_int64(drop.get(), 1, row.rowid));
                run(drop.get());
            }
            exec(db(), "COMMIT");
        } catch (const Failure&) {
            rollback();
            throw;
        }
    }

    bool readOnly() const { return sqlite3_db_readonly(db(), "main") == 1; }

    // Applies the keys' current state (absent ones are deleted) in one transaction.
    void write(const Entries& entries, const std::set<std::string, std::less<>>& keys,
               bool deleteAllFirst) {
        // SQLite opens a file it may not write read-only, without saying so.
        if (readOnly()) throw Failure(false, "the file may only be read");
        exec(db(), "BEGIN IMMEDIATE");
        try {
            if (deleteAllFirst) run(eraseAll_.get());
            for (const std::string& key : keys) {
                const auto it = entries.find(key);
                if (it == entries.end()) {
                    bindText(erase_.get(), 1, key);
                    run(erase_.get());
                } else {
                    bindText(upsert_.get(), 1, key);
                    bindValue(upsert_.get(), it->second);
                    run(upsert_.get());
                }
            }
            exec(db(), "COMMIT");
        } catch (const Failure&) {
            rollback();
            throw;
        }
    }

private:
    // The kind column holds the index of the value's alternative.
    enum Kind { kInt, kFloat, kText };
    static_assert(std::is_same_v<std::variant_alternative_t<kInt, Value>, int>);
    static_assert(std::is_same_v<std::variant_alternative_t<kFloat, Value>, float>);
    static_assert(std::is_same_v<std::variant_alternative_t<kText, Value>, std::string>);

    sqlite3* db() const { return db_.get(); }

    // A failed COMMIT may leave the transaction open; the retry must start afresh.
    void rollback() {
        if (!sqlite3_get_autocommit(db()))
            sqlite3_exec(db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    void checkIntegrity() {
        // Reading every page now means a damaged file is caught here, not at some later flush.
        const Statement verdict = prepare(db(), "PRAGMA quick_check(1)");
        check(db(), sqlite3_step(verdict.get()));
        const std::string result = columnText(verdict.get(), 0);
        if (result != "ok") throw Failure(true, "integrity check: " + result);
    }

    void createSchemaIfEmpty() {
        const int version = queryInt(db(), "PRAGMA user_version");
        if (version == kSchemaVersion) return;
        if (version != 0 || queryInt(db(), "SELECT count(*) FROM sqlite_schema") != 0)
            throw Failure(true, "not a store (schema version " + std::to_string(version) + ")");
        exec(db(), "BEGIN IMMEDIATE;"
                   "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                   "value);"
                   "PRAGMA user_version = " +
                       std::to_string(kSchemaVersion) + ";COMMIT");
    }

    // Null, with why set, when the row's value does not match its kind.
    static std::optional<Value> columnValue(sqlite3_stmt* row, std::string& why) {
        const int type = sqlite3_column_type(row, 3);
        switch (sqlite3_column_int64(row, 2)) {
        case kInt: {
            const sqlite3_int64 value = sqlite3_column_int64(row, 3);
            if (type == SQLITE_INTEGER && value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max())
                return Value(std::in_place_type<int>, static_cast<int>(value));
            why = "not a 32-bit integer, as its kind says";
            return std::nullopt;
        }
        case kFloat: {
            // SQLite stores NaN as NULL; no reader of a saved number can use it.
            const double value = sqlite3_column_double(row, 3);
            if (type == SQLITE_FLOAT && std::isfinite(value) &&
                std::fabs(value) <= std::numeric_limits<float>::max())
                return Value(static_cast<float>(value));
            why = "not a finite float, as its kind says";
            return std::nullopt;
        }
        case kText:
            if (type == SQLITE_TEXT) return Value(columnText(row, 3));
            why = "not a text, as its kind says";
            return std::nullopt;
        }
        why = "of no known kind";
        return std::nullopt;
    }

    static void bindValue(sqlite3_stmt* statement, const Value& value) {
        sqlite3* db = sqlite3_db_handle(statement);
        check(db, sqlite3_bind_int(statement, 2, static_cast<int>(value.index())));
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    check(db, sqlite3_bind_int(statement, 3, v));
                } else if constexpr (std::is_same_v<T, float>) {
                    // Every float is exactly a double, so narrowing on load restores its bits.
                    check(db, sqlite3_bind_double(statement, 3, static_cast<double>(v)));
                } else {
                    bindText(statement, 3, v);
                }
            },
            value);
    }

    void run(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        check(db(), rc);
    }

    Database db_;
    Statement select_, upsert_, erase_, eraseAll_;
};

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& path) {
    std::error_code ignored; // a folder that cannot be made shows up as the open failing
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);

    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    std::vector<Connection::BadRow> bad;
    const auto connect = [&store, &bad]() -> std::optional<Failure> {
        try {
            auto connection = std::make_unique<Connection>(store->path_);
            bad.clear();
            store->loadEntries(connection->load(bad));
            store->connection_ = std::move(connection);
            return std::nullopt;
        } catch (const Failure& failure) {
            return failure;
        }
    };

    std::optional<Failure> failure = connect();
    if (failure && failure->unreadable()) {
        std::error_code error;
        const fs::path aside = moveAside(path, error);
        if (error) {
            failure = Failure(false, std::string(failure->what()) +
                                         "; cannot move it aside: " + error.message());
        } else {
            Log::warning("Store file " + quoted(path) + " could not be read (" + failure->what() +
                         "); moved it to " + quoted(aside) + " and started a fresh store.");
            failure = connect();
        }
    }
    // The rows leave the file only once a copy of it holds them.
    const auto dropBadRows = [&path](Connection& connection,
                                     const std::vector<Connection::BadRow>& bad) {
        std::string what;
        for (const Connection::BadRow& row : bad)
            what += (what.empty() ? "'" : "; '") + row.key + "': " + row.why;
        std::error_code error;
        const fs::path copy = copyAside(path, error);
        if (error) {
            Log::warning("Store file " + quoted(path) +
                         ": ignored entries that could not be read (" + what +
                         "); cannot keep a copy of the file: " + error.message() + ".");
            return;
        }
        try {
            connection.dropRows(bad);
        } catch (const Failure& failure) {
            Log::warning("Store file " + quoted(path) +
                         ": ignored entries that could not be read (" + what +
                         "); cannot remove them (" + failure.what() +
                         "); the file as it was is kept as " + quoted(copy) + ".");
            return;
        }
        Log::warning("Store file " + quoted(path) + ": dropped entries that could not be read (" +
                     what + "); the file as it was is kept as " + quoted(copy) + ".");
    };
    if (!failure && !bad.empty()) dropBadRows(*store->connection_, bad);
    if (!failure && store->connection_->readOnly())
        failure = Failure(false, "the file may only be read");
    if (failure) {
        Log::warning("Store file " + quoted(path) + " cannot be saved to (" + failure->what() +
                     "); every flush will try again.");
        store->connection_.reset();
        store->saveFailing_ = true;
    }
    return store;
}

void SqliteStore::flush() {
    if (connection_ && changedKeys_.empty() && !deleteAllPending_) return;
    try {
        // A file that could not be written may have become writable (or the folder in its
        // place gone); only the changes are written, so whatever it holds is kept.
        if (!connection_) connection_ = std::make_unique<Connection>(path_);
        connection_->write(entries(), changedKeys_, deleteAllPending_);
        changedKeys_.clear();
        deleteAllPending_ = false;
        saveFailing_ = false;
    } catch (const Failure& failure) {
        connection_.reset();
        saveFailing_ = true;
        Log::warning("Could not save store file " + quoted(path_) + " (" + failure.what() +
                     "); will retry at the next flush.");
    }
}

void SqliteStore::onChanged(const std::string& key) {
    changedKeys_.insert(key);
}

void SqliteStore::onDeletedAll() {
    changedKeys_.clear();
    deleteAllPending_ = true;
}

} // namespace tavi
