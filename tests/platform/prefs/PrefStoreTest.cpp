/*
 * Checks that PrefStore keeps typed values under string keys in an SQLite file, and that it goes
 * on working when that file is damaged, locked, read-only or cannot be opened. The fixture gives a
 * test its own directory, where the database, its -wal file and copies moved aside can be looked
 * for. RawDb is the outside party: it reads what was really committed, plants foreign or
 * hand-edited rows, and holds the write lock to make the store's writes fail. Where a test counts
 * complaints, Log::Capture starts just before the step that should complain, so setup adds no
 * lines. Scopes matter: a store or connection is closed at its brace before the next one judges
 * the file it left.
 */
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// The whole file, byte for byte. A file that cannot be opened gives an empty string rather than an
// error, so a caller that needs the file must check for it separately.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second, independent connection: how a user (or another process) sees the file.
class RawDb {
public:
    // SQLite creates a missing file on the first write, which lets the damage cases build a
    // database from nothing. The check is an EXPECT because gtest's ASSERT returns from the
    // function, which a constructor does not allow.
    explicit RawDb(const fs::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK); }
    // Closing works because Rows finalizes its statement first; sqlite3_close refuses a connection
    // that still has one open.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Runs several statements separated by semicolons, stopping at the first that fails.
    void Exec(const std::string& sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << (err ? err : "");
        // SQLite allocated the message, so SQLite frees it; after a success it is null, which
        // sqlite3_free accepts.
        sqlite3_free(err);
    }
    // Every row of the query, columns joined with '|', as the sqlite3 shell prints them.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // The statement stays null when the SQL did not compile, and then no row is read. Any
        // result but a row ends the loop, so an error halfway looks like the end of the rows.
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // SQLite converts numbers to text here, so an integer 1250 compares as "1250". The
                // pointer lasts only until the next step, hence the copy into the row.
                const unsigned char* t = sqlite3_column_text(s, c);
                if (c) row += '|';
                row += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(s);
        return rows;
    }
    // Lends the handle for calls that have no SQL form; RawDb still closes it.
    sqlite3* get() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Gives each test an empty directory and a path for its store. The file itself is not created
// here, so a test decides what the store finds there.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterized test's name has the form "Test/case"; its slash would split the
        // directory name in two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test runs side by side apart, the name keeps the tests of one run
        // apart.
        dir_ = fs::temp_directory_path() / ("cw-prefstore-" + std::to_string(getpid()) + "-" + name);
        // Clears what a killed run with the same process id and test name may have left.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Files in the test directory whose name starts with `prefix`.
    std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> out;
        // A search from the end that may start no later than position 0 can match only at the
        // beginning, so this is a prefix test.
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefStoreTest, AbsentKeysReadTheirDefaults) {
    PrefStore store(":memory:");
    EXPECT_EQ(store.GetInt("Currency"), 0);
    EXPECT_EQ(store.GetInt("Currency", 7), 7);
    EXPECT_EQ(store.GetFloat("MasterVolume"), 0.0f);
    EXPECT_EQ(store.GetFloat("MasterVolume", 1.0f), 1.0f);
    EXPECT_FALSE(store.HasKey("Currency"));
    EXPECT_EQ(store.path(), ":memory:");
}

TEST_F(PrefStoreTest, ValuesRoundTripExactly) {
    PrefStore store(":memory:");
    for (int v : {0, 1, -1, 250, INT_MAX, INT_MIN}) {
        store.SetInt("i", v);
        // The default is none of the stored values, so a write that got lost cannot pass as a
        // round trip.
        EXPECT_EQ(store.GetInt("i", 12345), v);
    }
    const float inf = std::numeric_limits<float>::infinity();
    // Both zeros, fractions with no exact binary form, the largest, smallest normal and smallest
    // denormal float, and the infinities: any detour through rounded text or a narrower range
    // would show.
    for (float v : {0.0f, -0.0f, 0.1f, -3.75f, 1.0f / 3.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, inf, -inf}) {
        store.SetFloat("f", v);
        const float back = store.GetFloat("f", 12345.0f);
        EXPECT_EQ(back, v);
        // -0.0f equals 0.0f, so only the sign bit tells whether the minus survived.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    // The last string has a zero byte inside and needs its explicit length of 3; both it and the
    // store would otherwise stop at "a".
    for (const std::string& v : {std::string(), std::string("w"), std::string("{\"w\":\"i\"}"),
                                 std::string("Wagen_Ölpumpe"), std::string("a\0b", 3)}) {
        store.SetString("s", v);
        EXPECT_EQ(store.GetString("s", "unset"), v);
    }
}

TEST_F(PrefStoreTest, ReadingTheOtherTypeGivesTheDefault) {
    PrefStore store(":memory:");
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetFloat("k", -2.5f), -2.5f);
    EXPECT_EQ(store.GetFloat("k"), 0.0f);

    // Writing the other type replaces the value and its type.
    store.SetFloat("k", 0.75f);
    EXPECT_EQ(store.GetFloat("k"), 0.75f);
    EXPECT_EQ(store.GetInt("k", -9), -9);

    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_TRUE(store.HasKey("k"));

    store.SetString("k", "3");
    EXPECT_EQ(store.GetInt("k", -9), -9) << "a string of digits is not an int";
    EXPECT_EQ(store.GetString("k"), "3");
}

TEST_F(PrefStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    PrefStore store(file_.string());
    store.SetInt("Currency", 100);
    store.SetFloat("MasterVolume", 0.5f);
    store.SetInt("Car_Owned", 1);
    EXPECT_TRUE(store.HasKey("Currency"));
    EXPECT_TRUE(store.HasKey("MasterVolume"));
    EXPECT_FALSE(store.HasKey("currency"));  // keys are case-sensitive

    store.DeleteKey("Currency");
    // Deleting a key that was not stored is allowed and disturbs no other row.
    store.DeleteKey("NeverStored");
    EXPECT_FALSE(store.HasKey("Currency"));
    EXPECT_EQ(store.GetInt("Currency", -1), -1);
    EXPECT_TRUE(store.HasKey("MasterVolume"));
    EXPECT_TRUE(store.HasKey("Car_Owned"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("MasterVolume"));
    EXPECT_FALSE(store.HasKey("Car_Owned"));
    // Counting through another connection shows the deletion was committed, and that the table
    // itself is still there to be counted.
    EXPECT_EQ(RawDb(file_).Rows("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});

    store.SetInt("Currency", 3);  // still usable after clearing
    EXPECT_EQ(store.GetInt("Currency"), 3);
}

TEST_F(PrefStoreTest, ValuesSurviveReopeningAndAreReadableWithTheShell) {
    // Spans both openings, so neither creating the store nor reopening it may log an error.
    Log::Capture cap;
    {
        PrefStore store(file_.string());
        store.SetInt("Currency", 1250);
        store.SetFloat("MasterVolume", 0.3f);
        store.SetString("KeyMap", "{}");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    {
        PrefStore store(file_.string());
        EXPECT_EQ(store.path(), file_.string());
        EXPECT_EQ(store.GetInt("Currency"), 1250);
        EXPECT_EQ(store.GetFloat("MasterVolume"), 0.3f);
        EXPECT_EQ(store.GetString("KeyMap"), "{}");
        EXPECT_FALSE(store.HasKey("Gone"));
    }
    EXPECT_TRUE(cap.errorLines().empty());

    // A clean close leaves one self-contained file in WAL mode.
    EXPECT_FALSE(fs::exists(file_.string() + "-wal"));
    // Opened after the check above, since a connection that reads a database in WAL mode makes a
    // -wal file of its own.
    RawDb raw(file_);
    // The journal mode is kept in the file's header, so a new connection reports what the store
    // set.
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // The type column holds the store's own name for the type, typeof SQLite's storage class; the
    // two must agree row by row.
    EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Currency|int|integer", "KeyMap|string|text", "MasterVolume|float|real"}));
}

TEST_F(PrefStoreTest, KeysAreStoredLiterally) {
    // Quotes, statement ends and LIKE wildcards would change the meaning of SQL that had the key
    // pasted in, or match other rows.
    const std::vector<std::string> keys = {
        "plain", "it's", "say \"hi\"", "a;b", "'); DROP TABLE prefs; --", "x' OR '1'='1", "%", "_", "", "Wagen_Ölpumpe",
    };
    {
        PrefStore store(file_.string());
        // Each key gets a number of its own, "plain" 10 and "it's" 11. They are read back after
        // the last write, so a key that overwrote another is noticed.
        for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 10);
        for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 10) << keys[i];
        EXPECT_FALSE(store.HasKey("x"));
        // Pasted into the SQL, this key would make the condition true for every row; "plain" still
        // being there shows it was matched as text.
        store.DeleteKey("x' OR '1'='1");
        EXPECT_TRUE(store.HasKey("plain"));
    }
    RawDb raw(file_);
    std::vector<std::string> expected;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != "x' OR '1'='1") expected.push_back(keys[i] + "|" + std::to_string(i + 10));
    // The query names no order, so both sides are sorted the same way before they are compared.
    std::sort(expected.begin(), expected.end());
    auto rows = raw.Rows("SELECT key, value FROM prefs");
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, expected);
}

// One way for a file to be unusable as a store. The function writes the file and closes it again
// before it returns, so its bytes can be compared later.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // part of the logged error
};
// gtest looks this up to print the parameter, so a failure names the case instead of dumping the
// struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The 40 extra letters fill pages: 200 rows have over 9000 bytes of keys alone, more than two
// pages of 4096. The store closes on return, which leaves its rows in the main file.
void MakeStoreWithRows(const fs::path& p, int rows) {
    PrefStore store(p.string());
    for (int i = 0; i < rows; ++i) store.SetInt("Key" + std::to_string(i) + std::string(40, 'x'), i);
}

const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const fs::path& p) { WriteBytes(p, std::string("this is not a database\n") + std::string(5000, '\x7f')); },
     "not a database"},
    {"short garbage", [](const fs::path& p) { WriteBytes(p, "{}"); }, "not a database"},
    {"wrong prefs columns",
     [](const fs::path& p) {
         RawDb raw(p);
         // The table has the expected name and even a Currency of 5, but other columns; the test
         // below must read the default, not this 5.
         raw.Exec("CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('Currency', 5)");
     },
     "columns"},
    {"prefs without its type column",
     [](const fs::path& p) {
         RawDb raw(p);
         raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL)");
     },
     "columns"},
    {"another program's database",
     [](const fs::path& p) {
         RawDb raw(p);
         // A healthy database that belongs to something else: it has no prefs table, and adding
         // one would change a foreign file.
         raw.Exec("CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('Ada')");
     },
     "other tables"},
    {"damaged table page",
     [](const fs::path& p) {
         MakeStoreWithRows(p, 200);
         std::string bytes = ReadBytes(p);
         // The overwrite below reaches byte 8191, so the file must be longer than that.
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Page 2 is the prefs table's root.
         for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         // Page 1, with the header and the schema, is unchanged. The file still looks like a
         // database, and the damage shows only when the table itself is examined.
         WriteBytes(p, bytes);
     },
     ""},
};

class PrefStoreDamageTest : public PrefStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefStoreDamageTest, DamagedFileIsMovedAsideIntactAndAFreshStoreStarts) {
    GetParam().make(file_);
    // An ASSERT inside the case's function leaves just that function, so the failure has to be
    // picked up here.
    if (HasFatalFailure()) return;
    const std::string before = ReadBytes(file_);

    Log::Capture cap;
    {
        PrefStore store(file_.string());
        // The default comes back: nothing is salvaged from the rejected file.
        EXPECT_EQ(store.GetInt("Currency", -1), -1);
        store.SetInt("Currency", 42);
        EXPECT_EQ(store.GetInt("Currency"), 42);
    }

    const auto aside = FilesStartingWith("prefs.sqlite.damaged-");
    // A -wal file moved along would match the prefix too, so this also says there was none.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), before);

    const auto errors = cap.errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];

    // The fresh store is a proper one: it reopens without complaint and kept its value.
    cap.Clear();
    PrefStore again(file_.string());
    EXPECT_EQ(again.GetInt("Currency"), 42);
    EXPECT_TRUE(cap.errorLines().empty());
    // Still the one from before: reopening moved nothing aside.
    EXPECT_EQ(FilesStartingWith("prefs.sqlite.damaged-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             // Test names allow letters, digits and underscores, so "another
                             // program's database" becomes "another_program_s_database".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(PrefStoreTest, DamagedFileKeepsItsWriteAheadLog) {
    // A foreign database whose last rows are still only in its -wal file (as after a crash).
    {
        RawDb raw(file_);
        raw.Exec("PRAGMA journal_mode=WAL");
        // The last connection to close would normally copy the log into the database and delete
        // it; this switch leaves the log behind.
        sqlite3_db_config(raw.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        raw.Exec("CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('only in the log')");
    }
    ASSERT_TRUE(fs::exists(file_.string() + "-wal"));
    const std::string walBefore = ReadBytes(file_.string() + "-wal");

    Log::Capture cap;
    { PrefStore store(file_.string()); }
    const auto aside = FilesStartingWith("prefs.sqlite.damaged-");
    ASSERT_FALSE(aside.empty());
    // Both names start alike and the shorter sorts first, so the minimum is the database.
    const fs::path moved = *std::min_element(aside.begin(), aside.end());  // the database, not its -wal
    // Compared before RawDb opens the moved file, because closing that connection folds the log in
    // and removes it.
    EXPECT_EQ(ReadBytes(moved.string() + "-wal"), walBefore);
    // SQLite finds a log by the database's name plus "-wal". The row is readable only if both
    // files were renamed to match.
    EXPECT_EQ(RawDb(moved).Rows("SELECT name FROM prefs"), std::vector<std::string>{"only in the log"});
    EXPECT_EQ(cap.errorLines().size(), 1u);
}

TEST_F(PrefStoreTest, UnopenablePathFallsBackToMemoryAndTouchesNothing) {
    // SQLite creates a missing file but not a missing directory, so this open fails.
    const fs::path missing = dir_ / "no-such-dir" / "prefs.sqlite";
    Log::Capture cap;
    PrefStore store(missing.string());
    store.SetInt("Currency", 9);
    EXPECT_EQ(store.GetInt("Currency"), 9);
    // The path asked for is still reported, though the values live in memory.
    EXPECT_EQ(store.path(), missing.string());
    const auto errors = cap.errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(missing.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("in-memory"), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(PrefStoreTest, FailedWriteIsLoggedAndLeavesTheStoredValue) {
    PrefStore store(file_.string());
    store.SetInt("Currency", 5);
    store.SetInt("Other", 1);

    RawDb other(file_);
    // Takes the write lock at once instead of at the first write. In WAL mode readers are not held
    // up, so the store can still read below.
    other.Exec("BEGIN IMMEDIATE");  // another writer holds the file
    Log::Capture cap;
    store.SetInt("Currency", 6);
    store.DeleteAll();
    const auto errors = cap.errorLines();
    // One line for the failed SetInt and one for the failed DeleteAll.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Currency\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    EXPECT_EQ(store.GetInt("Currency"), 5);
    EXPECT_TRUE(store.HasKey("Other"));  // the failed DeleteAll removed nothing
    other.Exec("COMMIT");

    cap.Clear();
    // With the lock gone the same store writes again, so the failures left nothing stuck.
    store.SetInt("Currency", 7);
    EXPECT_EQ(store.GetInt("Currency"), 7);
    EXPECT_TRUE(cap.errorLines().empty());
}

// A batch is one commit: another connection sees none of it until the end, then all of it.
TEST_F(PrefStoreTest, ABatchCommitsOnceAndNestedBatchesJoinIt) {
    PrefStore store(file_.string());
    store.SetInt("Currency", 5000);
    RawDb other(file_);
    store.Batch([&] {
        store.SetInt("Currency", 4400);
        // The inner batch has ended by the time the other connection looks, so its end must not
        // commit the outer one.
        store.Batch([&] { store.SetInt("Pickup_Ram Spikes", 1); });
        EXPECT_EQ(store.GetInt("Currency"), 4400);  // the batch reads its own writes
        // In WAL mode the other connection reads the last committed state, 5000, without waiting
        // for the open transaction.
        EXPECT_EQ(other.Rows("SELECT value FROM prefs WHERE key = 'Currency'"), std::vector<std::string>{"5000"});
        EXPECT_TRUE(other.Rows("SELECT 1 FROM prefs WHERE key = 'Pickup_Ram Spikes'").empty());
    });
    EXPECT_EQ(other.Rows("SELECT value FROM prefs WHERE key = 'Currency'"), std::vector<std::string>{"4400"});
    EXPECT_EQ(other.Rows("SELECT value FROM prefs WHERE key = 'Pickup_Ram Spikes'"), std::vector<std::string>{"1"});
}

TEST_F(PrefStoreTest, ABatchThatThrowsKeepsNoneOfItsWrites) {
    PrefStore store(file_.string());
    store.SetInt("Currency", 5000);
    // The exception must reach the caller after the writes are undone, DeleteAll included.
    EXPECT_THROW(store.Batch([&] {
        store.SetInt("Currency", 4400);
        store.DeleteAll();
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.GetInt("Currency"), 5000);
    store.SetInt("Other", 1);  // the store is usable, outside any transaction
    // Read through a new connection: were a transaction still open, "Other" would be visible to
    // the store alone.
    EXPECT_EQ(RawDb(file_).Rows("SELECT key FROM prefs ORDER BY key"), (std::vector<std::string>{"Currency", "Other"}));
}

// A write that fails inside a batch (another process holds the file) undoes the whole batch, and
// the writes after it do not commit on their own.
TEST_F(PrefStoreTest, AFailedWriteInABatchKeepsNoneOfIt) {
    PrefStore store(file_.string());
    store.SetInt("Currency", 5000);
    RawDb other(file_);
    other.Exec("BEGIN IMMEDIATE");
    Log::Capture cap;
    store.Batch([&] {
        store.SetInt("Currency", 4400);
        store.SetInt("Pickup_Ram Spikes", 1);
    });
    // Released before the checks, so the old values below are due to the undone batch and not to a
    // lock still held.
    other.Exec("COMMIT");
    EXPECT_FALSE(cap.errorLines().empty());
    EXPECT_EQ(store.GetInt("Currency"), 5000);
    EXPECT_FALSE(store.HasKey("Pickup_Ram Spikes"));
    // The failure belongs to that one batch; the next starts afresh and commits.
    store.Batch([&] { store.SetInt("Currency", 4400); });
    EXPECT_EQ(store.GetInt("Currency"), 4400);
}

// A pipe would block the first read for ever; it is left alone and the store runs in memory.
TEST_F(PrefStoreTest, APipeIsNoStore) {
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Log::Capture cap;
    PrefStore store(pipe.string());
    ASSERT_EQ(cap.errorLines().size(), 1u);
    EXPECT_NE(cap.errorLines()[0].find("is not a regular file"), std::string::npos) << cap.errorLines()[0];
    store.SetInt("Currency", 3);
    EXPECT_EQ(store.GetInt("Currency"), 3);
    // The pipe was neither moved aside as damaged nor replaced by a file.
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
}

TEST_F(PrefStoreTest, AWholeNumberReadOfAFloatRowTruncatesAndSaturates) {
    PrefStore store(":memory:");
    // Fractions are cut toward zero, so -2.5 gives -2 and not -3. 1e20 lies outside int, where a
    // plain cast is undefined, so the nearest limit is returned.
    const std::pair<float, int> cases[] = {{5000.75f, 5000}, {-2.5f, -2}, {1e20f, INT_MAX}, {-1e20f, INT_MIN}};
    for (auto [stored, read] : cases) {
        store.SetFloat("Currency", stored);
        EXPECT_EQ(store.GetWholeNumber("Currency", -1), read) << stored;
        EXPECT_EQ(store.GetInt("Currency", -1), -1);  // GetInt keeps to its type
    }
    store.SetInt("Currency", 7);
    EXPECT_EQ(store.GetWholeNumber("Currency", -1), 7);
    EXPECT_EQ(store.GetWholeNumber("Absent", -1), -1);
}

// SQLite stores a NaN as NULL, which could not be read back as the float that was set, so the
// write is refused with one logged error.
TEST_F(PrefStoreTest, NaNIsRefusedAndThePreviousValueStays) {
    PrefStore store(":memory:");
    store.SetFloat("MasterVolume", 0.5f);
    Log::Capture cap;
    store.SetFloat("MasterVolume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.GetFloat("MasterVolume"), 0.5f);
    EXPECT_EQ(cap.errorLines().size(), 1u);
}

TEST_F(PrefStoreTest, HandEditedNonsenseReadsAsDefaultAndIsReportedOnce) {
    { PrefStore store(file_.string()); }
    {
        RawDb raw(file_);
        // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits; 1e300 is far above the
        // largest float. The others have an unknown type name or a value that does not fit the
        // type named.
        raw.Exec(
            "INSERT INTO prefs VALUES('text', 'int', 'abc'), ('huge', 'int', 4294967296), "
            "('odd', 'bool', 1), ('wide', 'float', 1e300), ('whole', 'float', 2), ('number', 'string', 5)");
    }
    Log::Capture cap;
    PrefStore store(file_.string());
    // The second pass repeats the same reads and must add no lines.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(store.GetInt("text", -1), -1);
        EXPECT_EQ(store.GetInt("huge", -1), -1);
        EXPECT_EQ(store.GetInt("odd", -1), -1);
        EXPECT_EQ(store.GetFloat("wide", -1.0f), -1.0f);
        EXPECT_EQ(store.GetFloat("whole", -1.0f), 2.0f);  // a whole number typed in by hand is still a float
        EXPECT_EQ(store.GetString("number", "none"), "none");
    }
    // One each for text, huge, odd, wide and number; "whole" is accepted. Reporting at every read
    // would give 10.
    EXPECT_EQ(cap.errorLines().size(), 5u);
    // HasKey asks whether the row exists, not whether its value can be used.
    EXPECT_TRUE(store.HasKey("text"));
}

TEST_F(PrefStoreTest, ReadOnlyStoreKeepsItsValuesAndWorksInMemory) {
    { PrefStore(file_.string()).SetInt("Currency", 30); }
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file_, readOnly);
    // Root may write despite the permission bits, and the store would then simply save to the
    // file.
    if (access(file_.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not apply to this user (root?)";

    // A read-only file, then also a read-only directory (no room for SQLite's side files).
    for (bool lockDir : {false, true}) {
        SCOPED_TRACE(lockDir ? "read-only directory" : "read-only file");
        // Without write permission on the directory, files in it can be opened but none created.
        if (lockDir) fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        Log::Capture cap;
        {
            PrefStore store(file_.string());
            // The second round reads 30 again, although the first one set 31: that write stayed in
            // memory.
            EXPECT_EQ(store.GetInt("Currency"), 30);
            store.SetInt("Currency", 31);
            EXPECT_EQ(store.GetInt("Currency"), 31);
        }
        // Restored before the ASSERT below can leave the test, or the teardown could not empty the
        // directory.
        fs::permissions(dir_, fs::perms::owner_all);
        const auto errors = cap.errorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
        // A file that cannot be written is not a damaged one and stays where it is.
        EXPECT_TRUE(FilesStartingWith("prefs.sqlite.damaged-").empty());
    }
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(RawDb(file_).Rows("SELECT value FROM prefs WHERE key = 'Currency'"), std::vector<std::string>{"30"});
}

// Sets an environment variable for the length of a scope, or removes it when the value is null,
// and puts the earlier state back at the end. The name is kept as a pointer, so it must outlive
// the object; the string literals used here do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied, because the text getenv points to may change with the next setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set, which is not the same as set to an empty string: the
    // destructor then removes it.
    std::optional<std::string> old_;
};

TEST_F(PrefStoreTest, DefaultPathFollowsXdgDataHomeElseHome) {
    const std::string xdg = (dir_ / "xdg").string(), home = (dir_ / "home").string();
    struct Case {
        // No value means the variable is unset for that case.
        std::optional<std::string> xdgValue;
        std::string expectedDir;
    };
    const Case cases[] = {
        {xdg, xdg + "/crashwave"},
        {"relative/dir", home + "/.local/share/crashwave"},  // relative values are ignored
        {"", home + "/.local/share/crashwave"},
        {std::nullopt, home + "/.local/share/crashwave"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue ? c.xdgValue->c_str() : nullptr);
        EXPECT_EQ(PrefStore::DefaultPath(), c.expectedDir + "/prefs.sqlite");
        // The test makes none of these directories, so DefaultPath must. The last two cases find
        // the one the second case left.
        EXPECT_TRUE(fs::is_directory(c.expectedDir));
    }
}

}  // namespace
}  // namespace cw
