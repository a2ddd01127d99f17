/*
 * Checks the key-value stores: first the behaviour that the memory and SQLite stores share, then
 * what concerns files alone. The shared tests run once per backend and compare the live store with
 * a reopened one. The SQLite tests put damaged, locked or unwritable files at the path and check
 * what is kept, what is moved aside, what is logged and whether a later flush recovers. The last
 * part kills a child process at successive file operations of a flush and checks that the file
 * holds either the old state or the new one, whole.
 */
#include "platform/log.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavi {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A fresh folder, removed with everything in it.
class TempDir {
public:
    // The process id separates test processes running side by side, and the counter separates
    // folders within one process. Process ids get reused, so a folder left by an earlier run under
    // the same name is cleared first.
    TempDir() {
        static int made = 0;
        path_ = fs::temp_directory_path() /
                ("tavi-store-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload taking an error code reports failure without throwing, as an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Collects the warnings logged while it lives.
class CapturedLog {
public:
    // Installs its own sink and keeps the one it replaced, which the destructor puts back.
    // Messages are not passed on to the previous sink, and levels other than Warning are dropped.
    // The lambda holds this, so the object must stay where it is, which is why copying is deleted.
    CapturedLog()
        : previous_(Log::setSink([this](Log::Level level, std::string_view line) {
              if (level == Log::Level::Warning) warnings.emplace_back(line);
          })) {}
    ~CapturedLog() { Log::setSink(std::move(previous_)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> warnings;

private:
    Log::Sink previous_;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Appends to the file name itself: "store" with ".broken-1" becomes "store.broken-1". The /
// operator would name an entry inside a folder called store instead.
fs::path withSuffix(fs::path path, const std::string& suffix) {
    return path += suffix;
}

// Runs SQL on a file behind the store's back.
void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// ---------------------------------------------------------------------------------------------
// Behaviour every store shares. Each check runs on the live store and again after a flush and
// reopen, so for the SQLite store what comes back from disk must match what memory answered.

struct MemoryBackend {
    static std::unique_ptr<KeyValueStore> open() { return std::make_unique<MemoryStore>(); }
    // Nothing outlives a memory store, so reopening keeps the same one.
    static std::unique_ptr<KeyValueStore> reopen(std::unique_ptr<KeyValueStore> store) {
        store->flush();
        return store;
    }
};

struct SqliteBackend {
    TempDir dir;
    std::unique_ptr<KeyValueStore> open() const { return SqliteStore::open(dir.path() / "store"); }
    std::unique_ptr<KeyValueStore> reopen(std::unique_ptr<KeyValueStore> store) const {
        store->flush();
        // The old store must be gone before the file is opened again, so that what is read comes
        // from the file and no earlier connection is still holding it.
        store.reset();
        return open();
    }
};

template <class Backend> class StoreTest : public ::testing::Test {
protected:
    void reopen() { store = backend.reopen(std::move(store)); }

    // The check must hold for the store as it is and again after reopening, so it may only read.
    // It also demands an empty warning log, so a test that provokes warnings has to clear them
    // before calling this.
    template <class Check> void checkLiveAndReopened(const Check& check) {
        {
            SCOPED_TRACE("live");
            check(*store);
        }
        reopen();
        SCOPED_TRACE("reopened");
        check(*store);
        EXPECT_THAT(log.warnings, IsEmpty());
    }

    // The order of these members matters. The log is in place before the store opens and outlives
    // it, so warnings from opening are caught. The store's initializer uses the backend, and the
    // backend's folder is removed only after the store has been destroyed.
    CapturedLog log;
    Backend backend;
    std::unique_ptr<KeyValueStore> store = backend.open();
};

struct BackendNames {
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreTest, Backends, BackendNames);

enum class Kind { Int, Float, Text };
constexpr Kind kKinds[] = {Kind::Int, Kind::Float, Kind::Text};

// The value of each kind that goes with a seed, so two writes of one kind differ.
int intFor(int seed) {
    return 100 + seed;
}
float floatFor(int seed) {
    // A quarter plus a small whole number is exact in binary, so the tests can compare with
    // EXPECT_EQ.
    return 0.25f + static_cast<float>(seed);
}
std::string textFor(int seed) {
    return "text " + std::to_string(seed);
}

void write(KeyValueStore& store, const std::string& key, Kind kind, int seed) {
    switch (kind) {
    case Kind::Int:
        store.setInt(key, intFor(seed));
        break;
    case Kind::Float:
        store.setFloat(key, floatFor(seed));
        break;
    case Kind::Text:
        store.setText(key, textFor(seed));
        break;
    }
}

// The key reads as its kind's value and as the fallback of every other kind.
void expectHolds(const KeyValueStore& store, const std::string& key, Kind kind, int seed) {
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(store.hasKey(key));
    EXPECT_EQ(store.getInt(key), kind == Kind::Int ? intFor(seed) : 0);
    // Each read is made with two different fallbacks. A stored value returned by mistake, or a
    // default returned in place of the given fallback, then shows up. For seed 1 the stored values
    // are 101, 1.25 and "text 1", none of which equals a fallback.
    EXPECT_EQ(store.getInt(key, -7), kind == Kind::Int ? intFor(seed) : -7);
    EXPECT_EQ(store.getFloat(key), kind == Kind::Float ? floatFor(seed) : 0.0f);
    EXPECT_EQ(store.getFloat(key, -7.5f), kind == Kind::Float ? floatFor(seed) : -7.5f);
    EXPECT_EQ(store.getText(key), kind == Kind::Text ? textFor(seed) : "");
    EXPECT_EQ(store.getText(key, "fallback"), kind == Kind::Text ? textFor(seed) : "fallback");
}

void expectAbsent(const KeyValueStore& store, const std::string& key) {
    SCOPED_TRACE("key " + key);
    EXPECT_FALSE(store.hasKey(key));
    EXPECT_EQ(store.getInt(key), 0);
    EXPECT_EQ(store.getInt(key, -7), -7);
    EXPECT_EQ(store.getFloat(key), 0.0f);
    EXPECT_EQ(store.getFloat(key, -7.5f), -7.5f);
    EXPECT_EQ(store.getText(key), "");
    EXPECT_EQ(store.getText(key, "fallback"), "fallback");
}

TYPED_TEST(StoreTest, AbsentKeysReadAsFallback) {
    expectAbsent(*this->store, "volume");
    // Neighbours of a stored key stay absent.
    this->store->setInt("volume", 3);
    this->checkLiveAndReopened([](const KeyValueStore& store) {
        for (const char* key : {"Volume", "volume ", "volum", "volume2", ""})
            expectAbsent(store, key);
    });
}

TYPED_TEST(StoreTest, KeyHoldsTheKindLastWritten) {
    // Every kind overwritten by every kind, its own included, over a saved entry.
    const auto keyFor = [](Kind first, Kind second) {
        // One key for each ordered pair of kinds, nine in all: Int followed by Text is "k02".
        return "k" + std::to_string(int(first)) + std::to_string(int(second));
    };
    for (Kind first : kKinds)
        for (Kind second : kKinds)
            write(*this->store, keyFor(first, second), first, 1);
    // Puts the first round on disk, so the second round replaces saved entries rather than ones
    // still waiting in memory.
    this->reopen();
    for (Kind first : kKinds)
        for (Kind second : kKinds)
            write(*this->store, keyFor(first, second), second, 2);

    this->checkLiveAndReopened([&](const KeyValueStore& store) {
        for (Kind first : kKinds)
            for (Kind second : kKinds)
                expectHolds(store, keyFor(first, second), second, 2);
    });
}

TYPED_TEST(StoreTest, DeleteKeyRemovesOnlyThatKey) {
    write(*this->store, "kept", Kind::Text, 1);
    write(*this->store, "saved then deleted", Kind::Int, 1);
    write(*this->store, "deleted then set", Kind::Float, 1);
    // The first three keys are now saved, so deleting them must reach the file. The key set and
    // deleted further down lives and dies between two flushes, and must not turn up in the file
    // either.
    this->reopen();

    this->store->deleteKey("saved then deleted");
    this->store->deleteKey("deleted then set");
    write(*this->store, "deleted then set", Kind::Int, 2);
    write(*this->store, "set then deleted", Kind::Float, 1);
    this->store->deleteKey("set then deleted");
    this->store->deleteKey("never set");

    this->checkLiveAndReopened([](const KeyValueStore& store) {
        expectHolds(store, "kept", Kind::Text, 1);
        expectHolds(store, "deleted then set", Kind::Int, 2);
        expectAbsent(store, "saved then deleted");
        expectAbsent(store, "set then deleted");
        expectAbsent(store, "never set");
    });
}

TYPED_TEST(StoreTest, DeleteAllThenSetLeavesOnlyTheNewKeys) {
    // In the unflushed pass the old writes, the deletion and the new writes all fall between two
    // flushes, so their order must be respected. In the other pass the old keys are already saved
    // and the deletion has to remove them from the file.
    for (bool flushedBefore : {false, true}) {
        SCOPED_TRACE(flushedBefore ? "old keys flushed first" : "old keys unflushed");
        this->store->deleteAll();
        write(*this->store, "old", Kind::Int, 1);
        write(*this->store, "old and new", Kind::Float, 1);
        if (flushedBefore) this->reopen();

        this->store->deleteAll();
        write(*this->store, "new", Kind::Text, 2);
        write(*this->store, "old and new", Kind::Text, 2);

        this->checkLiveAndReopened([](const KeyValueStore& store) {
            expectAbsent(store, "old");
            expectHolds(store, "new", Kind::Text, 2);
            expectHolds(store, "old and new", Kind::Text, 2);
        });
    }
}

TYPED_TEST(StoreTest, NumbersRoundTripExactly) {
    using F = std::numeric_limits<float>;
    // Values that a detour through decimal text or a careless conversion would change: a negative
    // zero, the smallest subnormal, both ends of the range. The last literal is 2^24 + 1, which a
    // float cannot hold, so it is already rounded to 16777216 here.
    const std::vector<float> floats = {0.1f,       -0.0f,    1.0f / 3.0f, F::denorm_min(),
                                       -F::min(),  F::max(), F::lowest(), F::epsilon(),
                                       16777217.0f};
    const std::vector<int> ints = {0, -1, INT_MAX, INT_MIN, 1 << 24};
    for (std::size_t i = 0; i < floats.size(); ++i)
        this->store->setFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i)
        this->store->setInt("i" + std::to_string(i), ints[i]);

    this->checkLiveAndReopened([&](const KeyValueStore& store) {
        for (std::size_t i = 0; i < floats.size(); ++i) {
            // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat("f" + std::to_string(i))),
                      std::bit_cast<std::uint32_t>(floats[i]))
                << floats[i];
        }
        for (std::size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(store.getInt("i" + std::to_string(i)), ints[i]);
    });
}

// A saved NaN or infinity would reach every reader of a position; the key keeps what it held.
TYPED_TEST(StoreTest, NonFiniteFloatsAreRefused) {
    using F = std::numeric_limits<float>;
    this->store->setFloat("TaviXScene1", 2.5f);
    this->store->setText("name", "Ada");
    this->reopen();
    for (float bad : {F::quiet_NaN(), F::infinity(), -F::infinity()}) {
        this->store->setFloat("TaviXScene1", bad);
        this->store->setFloat("never set", bad);
        this->store->setFloat("name", bad);
    }
    // Three bad values times three keys. The text key counts as well: a refused float must neither
    // replace the text nor change the key's kind.
    EXPECT_EQ(this->log.warnings.size(), 9u);
    for (const std::string& warning : this->log.warnings)
        EXPECT_THAT(warning, ::testing::AnyOf(HasSubstr("'TaviXScene1'"), HasSubstr("'never set'"),
                                              HasSubstr("'name'")));
    // The shared check below expects an empty log.
    this->log.warnings.clear();
    this->checkLiveAndReopened([](const KeyValueStore& store) {
        EXPECT_EQ(store.getFloat("TaviXScene1"), 2.5f);
        EXPECT_EQ(store.getText("name"), "Ada");
        expectAbsent(store, "never set");
    });
}

TYPED_TEST(StoreTest, AwkwardKeysAndTextsAreKeptVerbatim) {
    // These serve both as keys and inside values. The text with a NUL is built with its length, 3
    // + 1 + 6 = 10, because a plain literal would end at the NUL. A store that handled texts as C
    // strings would cut it there too.
    const std::vector<std::string> awkward = {
        "",
        "it's",
        "say \"hi\"",
        "a'); DROP TABLE entries; --",
        "semi;colon",
        "?1 :key @key $key %",
        "Case",
        "case",
        "ключ 鍵 🔑",
        std::string("nul\0inside", 10),
        "\xff\xfe not utf-8",
        std::string(10000, 'x'),
    };
    // Each value contains its own key, so two keys that were folded into one, such as "Case" and
    // "case", would show as a wrong value.
    for (const std::string& s : awkward)
        this->store->setText(s, "value of " + s);
    this->checkLiveAndReopened([&](const KeyValueStore& store) {
        for (const std::string& s : awkward)
            EXPECT_EQ(store.getText(s), "value of " + s);
    });
}

// ---------------------------------------------------------------------------------------------
// What only the SQLite store does: files, flush and failures. Cases are tables of named
// structs; failures print the name rather than the bytes.

template <class Case>
requires requires(const Case& c) {
    std::string_view(c.name);
}
// The constraint limits this operator to types with a name that reads as a string_view, so it does
// not offer itself for other streamed types.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// GoogleTest builds test names from these, so case names must be unique within a table and made of
// letters, digits and underscores, without spaces.
const auto caseName = [](const auto& info) { return std::string(info.param.name); };

class SqliteStoreTest : public ::testing::Test {
protected:
    CapturedLog log;
    TempDir dir;
    fs::path path = dir.path() / "store";
};

TEST_F(SqliteStoreTest, OnlyFlushedChangesSurviveTheStore) {
    auto store = SqliteStore::open(path);
    store->setInt("level", 1);
    store->setText("name", "Ada");
    store->flush();
    store->setInt("level", 2);
    store->deleteKey("name");
    store->setFloat("unsaved", 1.5f);
    store->deleteAll();
    // The first flush is the last one, so the file must still say level 1 and Ada. The deleteAll
    // before this line is pending like the other changes and must not have touched the file.
    store.reset(); // no flush: gone, as after a crash

    store = SqliteStore::open(path);
    EXPECT_EQ(store->getInt("level"), 1);
    EXPECT_EQ(store->getText("name"), "Ada");
    EXPECT_FALSE(store->hasKey("unsaved"));
    EXPECT_THAT(log.warnings, IsEmpty());
}

TEST_F(SqliteStoreTest, OpenCreatesMissingFolders) {
    const fs::path nested = dir.path() / "saves" / "slot 1" / "store";
    auto store = SqliteStore::open(nested);
    store->setInt("x", 5);
    store->flush();
    EXPECT_TRUE(fs::is_regular_file(nested));
    // The first store is still open here, so this also shows that a second one can read the
    // flushed file beside it.
    EXPECT_EQ(SqliteStore::open(nested)->getInt("x"), 5);
    EXPECT_THAT(log.warnings, IsEmpty());
}

// A saved store with one entry, then spoilt in some way.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path&)> spoil;
};

// The store closes at the end of this function, so callers can change the file without a
// connection still open on it.
void saveOneEntry(const fs::path& path) {
    auto store = SqliteStore::open(path);
    store->setInt("progress", 3);
    store->flush();
}

const UnreadableCase kUnreadableCases[] = {
    {"NotSqlite",
     [](const fs::path& path) {
         // The length of 15 covers the text and the four bytes after it; without it the string
         // would stop at the NUL.
         writeBytes(path, std::string("not a store\0\x01\x02\xff", 15) + std::string(5000, 'g'));
     }},
    {"OtherSchema",
     [](const fs::path& path) { runSql(path, "CREATE TABLE scores (who TEXT, points INTEGER)"); }},
    {"NewerVersion",
     [](const fs::path& path) {
         saveOneEntry(path);
         runSql(path, "PRAGMA user_version = 2");
     }},
    {"DamagedPage",
     [](const fs::path& path) {
         // The last b-tree (the key index) is never read by loading the entries, only by a
         // later write: opening must check the whole file.
         saveOneEntry(path);
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_stmt* query = nullptr;
         // The highest root page in the schema belongs to the b-tree to be damaged. The page size
         // comes along in the same row, since both are needed to find the page's bytes in the
         // file.
         sqlite3_prepare_v2(db,
                            "SELECT max(rootpage), (SELECT page_size FROM pragma_page_size) "
                            "FROM sqlite_schema",
                            -1, &query, nullptr);
         ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
         const int page = sqlite3_column_int(query, 0);
         const int pageSize = sqlite3_column_int(query, 1);
         sqlite3_finalize(query);
         sqlite3_close(db);
         std::string bytes = readBytes(path);
         ASSERT_GE(bytes.size(), std::size_t(page) * pageSize);
         // SQLite numbers pages from 1, so page p begins at (p - 1) * pageSize: with 4096-byte
         // pages, page 3 starts at byte 8192. The check above makes sure the whole page lies
         // within the file. The size stays the same, so the length of the file gives no hint of
         // the damage.
         std::fill_n(bytes.begin() + (page - 1) * pageSize, pageSize, '\xa5');
         writeBytes(path, bytes);
     }},
};

class UnreadableStoreTest : public SqliteStoreTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

INSTANTIATE_TEST_SUITE_P(, UnreadableStoreTest, ::testing::ValuesIn(kUnreadableCases), caseName);

TEST_P(UnreadableStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().spoil(path);
    // Some cases save a store while spoiling the file. A warning from that step would be mistaken
    // for one from the open under test.
    ASSERT_THAT(log.warnings, IsEmpty());
    // Read before opening, because opening moves the file. Comparing these bytes with the file set
    // aside shows that it was moved unchanged.
    const std::string spoilt = readBytes(path);
    const fs::path aside = withSuffix(path, ".broken-1");

    auto store = SqliteStore::open(path);
    EXPECT_FALSE(store->hasKey("progress"));
    EXPECT_EQ(readBytes(aside), spoilt);
    EXPECT_THAT(log.warnings, ElementsAre(AllOf(HasSubstr("'" + path.string() + "'"),
                                                HasSubstr("'" + aside.string() + "'"))));

    store->setInt("progress", 9);
    store->flush();
    // The right side is evaluated first, so the new store opens while the old one still exists.
    // That the warning count stays at one shows that the fresh file is accepted as a good store.
    store = SqliteStore::open(path);
    EXPECT_EQ(store->getInt("progress"), 9);
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_FALSE(fs::exists(withSuffix(path, ".broken-2")));
}

TEST_F(SqliteStoreTest, EachBrokenFileGetsTheFirstFreeName) {
    // With -2 taken from the start, the first broken file gets -1 and the second has to skip to
    // -3. The number is therefore the first free one, not a running count, and a file already
    // there is not overwritten.
    writeBytes(withSuffix(path, ".broken-2"), "left by someone");
    const std::vector<std::string> garbage = {"first garbage", "second garbage"};
    for (const std::string& bytes : garbage) {
        writeBytes(path, bytes);
        // The returned store is dropped at once, which closes the file before the next round
        // overwrites it with garbage.
        SqliteStore::open(path);
    }
    EXPECT_EQ(readBytes(withSuffix(path, ".broken-1")), garbage[0]);
    EXPECT_EQ(readBytes(withSuffix(path, ".broken-2")), "left by someone");
    EXPECT_EQ(readBytes(withSuffix(path, ".broken-3")), garbage[1]);
}

// One row that cannot be read back as written, among good ones of every kind.
struct BadRowCase {
    const char* name;
    const char* row; // the values of (key, kind, value) for "INSERT INTO entries"
};

// Kinds 0, 1 and 2 stand for int, float and text. 4294967296 is 2^32, which cut to 32 bits would
// pass as 0. SQLite stores a NaN as NULL and reads 9e999 as infinity, while 1e300 is a valid
// double but too large for a float.
const BadRowCase kBadRowCases[] = {
    {"TextWhereIntIsStored", "'spoilt', 0, 'three'"},
    {"IntBeyond32Bits", "'spoilt', 0, 4294967296"},
    {"FloatHoldingAText", "'spoilt', 1, 'far'"},
    {"NaNFloat", "'spoilt', 1, NULL"},
    {"InfiniteFloat", "'spoilt', 1, 9e999"},
    {"FloatBeyondFloatRange", "'spoilt', 1, 1e300"},
    {"IntWhereTextIsStored", "'spoilt', 2, 7"},
    {"UnknownKind", "'spoilt', 9, 7"},
    {"KeyNotAText", "CAST('spoilt' AS BLOB), 0, 7"},
};

class BadRowTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadRowCase> {};

INSTANTIATE_TEST_SUITE_P(, BadRowTest, ::testing::ValuesIn(kBadRowCases), caseName);

TEST_P(BadRowTest, IsDroppedAndEveryOtherEntryKept) {
    {
        auto store = SqliteStore::open(path);
        store->setInt("progress", 3);
        store->setFloat("TaviXScene1", -4.5f);
        store->setText("name", "Ada");
        store->flush();
    }
    // Written with plain SQL, since the store's setters take typed values and could not produce
    // such rows. The joined string is a temporary that lives until the call has returned, so its
    // c_str() stays valid.
    runSql(path,
           ("INSERT INTO entries (key, kind, value) VALUES (" + std::string(GetParam().row) + ")")
               .c_str());
    const std::string spoilt = readBytes(path);
    const fs::path copy = withSuffix(path, ".broken-1");

    // The second open must find the bad row gone from the file. If it had been dropped in memory
    // alone, the row would be reported again and the single warning expected below would become
    // two.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open == 0 ? "first open" : "reopened");
        auto store = SqliteStore::open(path);
        EXPECT_EQ(store->getInt("progress"), 3);
        EXPECT_EQ(store->getFloat("TaviXScene1"), -4.5f);
        EXPECT_EQ(store->getText("name"), "Ada");
        EXPECT_FALSE(store->hasKey("spoilt"));
        EXPECT_FALSE(store->saveFailing());
    }
    // Named once, when it was dropped; the file as it was is kept beside once.
    EXPECT_THAT(log.warnings,
                ElementsAre(AllOf(HasSubstr("'spoilt'"), HasSubstr("'" + copy.string() + "'"))));
    EXPECT_EQ(readBytes(copy), spoilt);
    EXPECT_FALSE(fs::exists(withSuffix(path, ".broken-2")));
}

// Whatever is at the path and cannot become a store is left exactly as it was.
struct UnusableCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
};

const UnusableCase kUnusableCases[] = {
    {"PathIsAFolder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "store");
         return dir / "store";
     }},
    {"ParentIsAFile",
     [](const fs::path& dir) {
         writeBytes(dir / "saves", "a file, not a folder");
         return dir / "saves" / "store";
     }},
    // Tests may run as root, where permissions stop nothing; a name with no room left for
    // ".broken-<n>" makes moving aside fail instead.
    {"UnreadableAndCannotBeMoved",
     [](const fs::path& dir) {
         // Common file systems limit a name to 255 bytes. The 250 used here are allowed, but
         // ".broken-1" adds 9 and makes 259.
         const fs::path path = dir / std::string(250, 's');
         writeBytes(path, "garbage that cannot be renamed");
         return path;
     }},
};

class UnusableStoreTest : public SqliteStoreTest,
                          public ::testing::WithParamInterface<UnusableCase> {};

INSTANTIATE_TEST_SUITE_P(, UnusableStoreTest, ::testing::ValuesIn(kUnusableCases), caseName);

// Everything under dir, with each file's bytes.
std::map<fs::path, std::string> snapshot(const fs::path& dir) {
    std::map<fs::path, std::string> found;
    // Folders are recorded too, with a placeholder for contents, so an added or removed folder
    // changes the map just as a file would.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        found[entry.path()] = entry.is_regular_file() ? readBytes(entry.path()) : "<folder>";
    return found;
}

TEST_P(UnusableStoreTest, StoreStillWorksButLeavesThePathAlone) {
    const fs::path unusable = GetParam().make(dir.path());
    // Taken after the case has set up its files and before the store sees them. The comparison at
    // the end comes after the store is destroyed, so it covers opening, flushing and closing.
    const auto before = snapshot(dir.path());

    auto store = SqliteStore::open(unusable);
    ASSERT_NE(store, nullptr);
    EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("'" + unusable.string() + "'")));
    EXPECT_TRUE(store->saveFailing());
    store->setInt("level", 4);
    store->setText("name", "Ada");
    store->deleteKey("name");
    // A flush that cannot save must not throw, and the store goes on answering from memory.
    EXPECT_NO_THROW(store->flush());
    EXPECT_TRUE(store->saveFailing());
    EXPECT_EQ(store->getInt("level"), 4);
    EXPECT_FALSE(store->hasKey("name"));
    store.reset();

    EXPECT_EQ(snapshot(dir.path()), before);
}

// Saving is tried again at every flush, so progress made while the file could not be written
// is saved once it can be.
TEST_F(SqliteStoreTest, AFolderInThePlaceOfTheFileIsRetriedAtEveryFlush) {
    fs::create_directory(path);
    auto store = SqliteStore::open(path);
    store->setInt("level", 4);
    store->flush();
    EXPECT_TRUE(store->saveFailing());
    // One warning from opening and one from the failed flush.
    EXPECT_EQ(log.warnings.size(), 2u);

    // fs::remove deletes a folder only when it is empty, so this would throw if the store had left
    // something inside.
    fs::remove(path);
    store->setText("name", "Ada");
    // The same store object recovers without being reopened, and this flush must also write the
    // level set before the earlier attempt failed.
    store->flush();
    EXPECT_FALSE(store->saveFailing());
    store = SqliteStore::open(path);
    EXPECT_EQ(store->getInt("level"), 4);
    EXPECT_EQ(store->getText("name"), "Ada");
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(SqliteStoreTest, AReadOnlyFileSaysSoAtOnceAndIsRetried) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions stop nothing for root";
    saveOneEntry(path);
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::replace);
    auto store = SqliteStore::open(path);
    EXPECT_EQ(store->getInt("progress"), 3);
    // Reading works, yet the store must report the problem right after opening, before there is a
    // change to lose.
    EXPECT_TRUE(store->saveFailing());
    store->setInt("progress", 4);
    store->flush();
    EXPECT_TRUE(store->saveFailing());

    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    // No setter runs between the failed flush and this one, so the value 4 can only come from
    // changes kept since the failure.
    store->flush();
    EXPECT_FALSE(store->saveFailing());
    EXPECT_EQ(SqliteStore::open(path)->getInt("progress"), 4);
}

// Another connection holding the file makes the flush fail at BEGIN (a writer) or at COMMIT
// (a reader, which the commit must wait out).
struct LockCase {
    const char* name;
    const char* lock;
};

class FlushFailureTest : public SqliteStoreTest, public ::testing::WithParamInterface<LockCase> {};

// BEGIN IMMEDIATE takes SQLite's write lock at once. A plain BEGIN takes no lock; the SELECT after
// it takes a shared one, which lasts until the transaction ends. That lets the flush start writing
// but keeps it from committing.
INSTANTIATE_TEST_SUITE_P(, FlushFailureTest,
                         ::testing::Values(LockCase{"WriterHoldsLock", "BEGIN IMMEDIATE"},
                                           LockCase{"ReaderHoldsLock",
                                                    "BEGIN; SELECT count(*) FROM entries"}),
                         caseName);

TEST_P(FlushFailureTest, KeepsTheChangesForTheNextFlush) {
    auto store = SqliteStore::open(path);
    store->setInt("level", 1);
    store->setText("gone", "soon");
    store->flush();

    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, GetParam().lock, nullptr, nullptr, nullptr), SQLITE_OK);
    // A changed value, a deletion and a new key are all pending when the flush fails, because each
    // of them could be lost in its own way.
    store->setInt("level", 2);
    store->deleteKey("gone");
    store->setFloat("first try", 0.5f);
    EXPECT_NO_THROW(store->flush());
    EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("'" + path.string() + "'")));
    EXPECT_TRUE(store->saveFailing());
    EXPECT_EQ(store->getInt("level"), 2); // reads are unaffected
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    store->setText("second try", "yes");
    // Must write the changes of the failed attempt together with the one just made. The warning
    // count stays at one, so the successful flush logs nothing.
    store->flush();
    EXPECT_FALSE(store->saveFailing());
    EXPECT_EQ(log.warnings.size(), 1u);
    store = SqliteStore::open(path);
    EXPECT_EQ(store->getInt("level"), 2);
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getFloat("first try"), 0.5f);
    EXPECT_EQ(store->getText("second try"), "yes");
}

// ---------------------------------------------------------------------------------------------
// A process dying mid-flush. A child process runs the flush over a file system layer that
// makes it exit just before its n-th write, sync, truncate or delete; the parent then reads
// the file back. Stepping n through every operation of the flush covers every moment of it.

namespace dying {

// Differs from the 0 and 1 that the child uses to report a finished flush, so the parent can tell
// a planned death from both.
constexpr int kDiedExit = 77;
int operationsLeft = -1; // negative: never die
sqlite3_vfs* base = nullptr;
sqlite3_vfs vfs;

void operation() {
    // The counter is the number of operations still allowed: with 2, two go through and the
    // process exits just before the third. _exit skips destructors and exit handlers, so SQLite
    // gets no chance to roll back or tidy up, much as in a real crash.
    if (operationsLeft >= 0 && operationsLeft-- == 0) _exit(kDiedExit);
}

// The base layer's file follows ours in the same allocation.
struct File {
    // Must come first: SQLite treats the allocation as a sqlite3_file, and the casts between the
    // two types rely on both starting at the same address.
    sqlite3_file header;
    sqlite3_file* inner;
};

sqlite3_file* inner(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->inner;
}
const sqlite3_io_methods& methodsOf(sqlite3_file* file) {
    return *inner(file)->pMethods;
}

// Each entry forwards to the base layer's file, and the order is fixed by SQLite's struct. Write,
// truncate and sync count as operations first, since they affect what reaches the disk; reads and
// locks do not. Version 2 includes the shared-memory calls but not the two memory-mapping ones,
// hence the null pointers at the end.
const sqlite3_io_methods kMethods = {
    2,
    [](sqlite3_file* f) { return methodsOf(f).xClose(inner(f)); },
    [](sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
        return methodsOf(f).xRead(inner(f), data, size, offset);
    },
    [](sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
        operation();
        return methodsOf(f).xWrite(inner(f), data, size, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        operation();
        return methodsOf(f).xTruncate(inner(f), size);
    },
    [](sqlite3_file* f, int flags) {
        operation();
        return methodsOf(f).xSync(inner(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return methodsOf(f).xFileSize(inner(f), size); },
    [](sqlite3_file* f, int lock) { return methodsOf(f).xLock(inner(f), lock); },
    [](sqlite3_file* f, int lock) { return methodsOf(f).xUnlock(inner(f), lock); },
    [](sqlite3_file* f, int* held) { return methodsOf(f).xCheckReservedLock(inner(f), held); },
    [](sqlite3_file* f, int op, void* arg) { return methodsOf(f).xFileControl(inner(f), op, arg); },
    [](sqlite3_file* f) { return methodsOf(f).xSectorSize(inner(f)); },
    [](sqlite3_file* f) { return methodsOf(f).xDeviceCharacteristics(inner(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return methodsOf(f).xShmMap(inner(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return methodsOf(f).xShmLock(inner(f), offset, n, flags);
    },
    [](sqlite3_file* f) { methodsOf(f).xShmBarrier(inner(f)); },
    [](sqlite3_file* f, int deleting) { return methodsOf(f).xShmUnmap(inner(f), deleting); },
    nullptr,
    nullptr,
};

// Becomes the default layer, so the store opens through it; only ever done in a child.
void install() {
    base = sqlite3_vfs_find(nullptr);
    // Starts as a copy of the base layer, so the functions not replaced below keep working as
    // before. SQLite keeps a pointer to a registered layer, which is why this one is a namespace
    // variable rather than a local.
    vfs = *base;
    vfs.zName = "dying";
    vfs.pNext = nullptr;
    // SQLite allocates this many bytes for each file it opens, so it must cover our header and the
    // base layer's file behind it.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                   int* outFlags) {
        auto* ours = reinterpret_cast<File*>(file);
        ours->inner = reinterpret_cast<sqlite3_file*>(ours + 1);
        const int rc = base->xOpen(base, name, ours->inner, flags, outFlags);
        // SQLite calls xClose on a file whose pMethods is set, even after a failed open. Leaving
        // it null when the base layer did so avoids closing a file that was not opened.
        ours->header.pMethods = ours->inner->pMethods ? &kMethods : nullptr;
        return rc;
    };
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncFolder) {
        operation();
        return base->xDelete(base, name, syncFolder);
    };
    sqlite3_vfs_register(&vfs, 1);
}

} // namespace dying

using TextState = std::map<std::string, std::string>;

// Every key of either state reads as in expected.
bool holdsExactly(const KeyValueStore& store, const TextState& expected,
                  const std::set<std::string>& keys) {
    for (const std::string& key : keys) {
        const auto it = expected.find(key);
        // Presence is compared before the text, because an absent key reads as empty text and
        // could pass for a stored empty one. The keys come from both states, so a leftover from
        // the other state counts as a mismatch.
        if (store.hasKey(key) != (it != expected.end())) return false;
        if (it != expected.end() && store.getText(key) != it->second) return false;
    }
    return true;
}

struct CrashCase {
    const char* name;
    bool deleteAllFirst;
};

class CrashTest : public SqliteStoreTest, public ::testing::WithParamInterface<CrashCase> {};

INSTANTIATE_TEST_SUITE_P(, CrashTest,
                         ::testing::Values(CrashCase{"SetsAndDeletes", false},
                                           CrashCase{"DeleteAllThenSets", true}),
                         caseName);

TEST_P(CrashTest, DyingMidFlushKeepsTheLastFlushWhole) {
    TextState first;
    for (int i = 0; i < 20; ++i)
        first["old " + std::to_string(i)] = "old value " + std::to_string(i);
    // Several pages' worth, so a partly written flush would show.
    const auto applySecond = [&](auto& target, auto set, auto erase, auto clear) {
        // The same steps run on a plain map and on the real store, so the expected state cannot
        // drift from what the child does. After a clear, erasing "old 0" has nothing to remove,
        // and "old 1" is created anew instead of changed.
        if (GetParam().deleteAllFirst) clear(target);
        erase(target, "old 0");
        set(target, "old 1", "changed");
        for (int i = 0; i < 100; ++i)
            set(target, "new " + std::to_string(i), std::string(100, char('a' + i % 26)));
    };
    TextState second = first;
    applySecond(
        second, [](TextState& s, const std::string& k, const std::string& v) { s[k] = v; },
        [](TextState& s, const std::string& k) { s.erase(k); }, [](TextState& s) { s.clear(); });
    std::set<std::string> keys;
    for (const auto* state : {&first, &second})
        for (const auto& [key, value] : *state)
            keys.insert(key);

    const fs::path pristine = dir.path() / "pristine";
    {
        // This store closes at the end of the block, so the file copied in each round below is
        // complete and not in use.
        auto store = SqliteStore::open(pristine);
        for (const auto& [key, value] : first)
            store->setText(key, value);
        store->flush();
    }

    int deaths = 0;
    for (int operations = 0;; ++operations) {
        // Ends the test if the child keeps dying, where the loop itself would go on for ever.
        ASSERT_LT(operations, 1000) << "the flush never finished";
        // A journal from the previous round does not belong to the new copy, and SQLite could play
        // it back into the file. Removing a file that does not exist is not an error.
        fs::remove(withSuffix(path, "-journal"));
        fs::copy_file(pristine, path, fs::copy_options::overwrite_existing);

        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Comes before the child opens its store, since a connection uses the layer that is
            // the default when it opens. The parent's process is untouched and reads the file back
            // through the normal layer.
            dying::install();
            int warnings = 0;
            Log::setSink([&](Log::Level, std::string_view) { ++warnings; });
            auto store = SqliteStore::open(path);
            applySecond(
                *store,
                [](KeyValueStore& s, const std::string& k, const std::string& v) {
                    s.setText(k, v);
                },
                [](KeyValueStore& s, const std::string& k) { s.deleteKey(k); },
                [](KeyValueStore& s) { s.deleteAll(); });
            // Armed only now, so that file operations made while opening are not counted and the
            // first one counted belongs to the flush.
            dying::operationsLeft = operations;
            store->flush();
            // Leaves without returning into GoogleTest, which would otherwise run on in two
            // processes. A logged message turns the result into 1, which the parent rejects, so a
            // flush that failed without dying is not taken for a finished one.
            _exit(warnings == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Rules out a child killed by a signal, for which WEXITSTATUS has no meaning.
        ASSERT_TRUE(WIFEXITED(status));
        const int exit = WEXITSTATUS(status);
        ASSERT_TRUE(exit == 0 || exit == dying::kDiedExit) << "child exited with " << exit;

        // Opening the file lets SQLite undo a half-written transaction from its journal, so the
        // states are compared after recovery, as the next start of a program would see them.
        const auto store = SqliteStore::open(path);
        const bool isFirst = holdsExactly(*store, first, keys);
        const bool isSecond = holdsExactly(*store, second, keys);
        if (exit == 0) {
            EXPECT_TRUE(isSecond) << "flush completed, yet not all of it is there";
            break;
        }
        ++deaths;
        // Either state will do here: a death before the commit point leaves the first, while one
        // during the remaining operations may already leave the second.
        EXPECT_TRUE(isFirst || isSecond)
            << "died before operation " << operations << " and left a mix of both flushes";
    }
    EXPECT_GT(deaths, 5); // the flush really was interrupted, many times over
    // Recovering from an interrupted flush must be silent in the parent. The child's messages are
    // not in this log, as it counts them in its own process.
    EXPECT_THAT(log.warnings, IsEmpty());
}

} // namespace
} // namespace tavi
