/*
 * Stores typed preferences as rows of one SQLite table and keeps working from memory when the file
 * cannot be used. The constructor settles where the data lives: the file itself, a fresh file
 * after a damaged one was moved aside, a copy in memory, or an empty store in memory. Getters go
 * through Impl::Read, which sorts a row into a Kind, and fall back to the caller's default.
 * Setters go through Put and deletions straight to Step, which runs the statement. Batch puts
 * several writes into one transaction and shares batchDepth and batchFailed with Step. SQLite
 * failures are logged, not thrown.
 */
#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/prefs/internal/StoreFile.h"

namespace cw {
namespace {

using namespace prefs;

namespace fs = std::filesystem;

// SQLite's own name for a private in-memory database. DefaultPath returns it when there is no home
// directory, and the constructor tests for it before it treats the path as a file.
constexpr const char* kMemory = ":memory:";

// Long enough to ride out another process's commit, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 250;

// The value column has no declared type on purpose of storage: SQLite then keeps each value in the
// class it was bound with, and Read compares that class with the type column.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";

// Resets a cached statement however its step ended and drops the bound key, ready for reuse.
class StmtUse {
public:
    // Does not own the statement. Create it only after testing the statement for null, and let
    // every bound string outlive it, since keys are bound without a copy.
    explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
    ~StmtUse() {
        // Also ends the read or write the statement still holds open. Any sqlite3_errmsg text must
        // be read before this runs.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so `key` must stay alive and
// unchanged until the bindings are cleared. The explicit length lets a key contain zero bytes.
void BindKey(sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// For log messages only. Keys reach SQL as bound parameters, never as quoted text.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

// The connection, its prepared statements and the state of the open batch. Open, OpenCopy and
// OpenMemory fill it, and the constructor tries them in that order as far as needed.
struct PrefStore::Impl {
    // Declared before the statements so it is closed after they are finalized.
    DbPtr db;
    // Null while no store is open. Callers test their statement first, which turns writes into
    // no-ops and reads into defaults when even the in-memory store failed.
    StmtPtr get, has, put, del, delAll;
    std::string where;  // the file for messages, or a note that the store lives in memory
    // Hand-edited rows that hold nonsense are reported once each, not on every read.
    std::unordered_set<std::string> reportedRows;
    // How many Batch calls are running their changes right now; above 0, a failed write condemns
    // the whole batch instead of just itself.
    int batchDepth = 0;
    bool batchFailed = false;  // a write of the open batch failed: the rest is skipped, all rolled back
    // Fault injection (CRASHWAVE_KILL_AT_WRITE): the write to die before, 0 for never.
    long killAt = 0;
    // Counts only while killAt is set, and includes the COMMIT of a batch as a write.
    long writes = 0;

    // Opens `path` as a store, checks that it is one, and prepares the statements.
    bool Open(const std::string& path, OpenFailure& failure);
    bool OpenMemory(sqlite3* copyFrom = nullptr);
    // For a store that can be read but not written: what it holds, copied into memory.
    bool OpenCopy(const std::string& path);
    bool Prepare();

    // Absent means no row, Malformed a row whose type and value do not fit together, Failed an
    // SQLite error. The typed getters answer all three with the default, but only the last two are
    // logged.
    enum class Kind { Absent, Int, Float, String, Malformed, Failed };
    struct Stored {
        Kind kind = Kind::Absent;
        int i = 0;
        float f = 0;
        std::string s;
    };
    Stored Read(const std::string& key);
    // Stores a row of `type` under `key`; `bindValue` binds its value as parameter 3.
    template <class BindValue>
    void Put(const std::string& key, const char* type, BindValue bindValue);
    void BeforeWrite();
    void Step(sqlite3_stmt* s, const std::string& what);
};

template <class BindValue>
void PrefStore::Impl::Put(const std::string& key, const char* type, BindValue bindValue) {
    if (!put) return;
    // The new value replaces whatever was wrong with the row, so if it is spoiled again later,
    // that is worth a new message.
    reportedRows.erase(key);
    StmtUse use(put.get());
    BindKey(use.get(), key);
    sqlite3_bind_text(use.get(), 2, type, -1, SQLITE_STATIC);
    bindValue(use.get());
    Step(use.get(), "store " + Quoted(key));
}

void PrefStore::Impl::BeforeWrite() {
    // With killAt 3, two writes pass and the process dies before the third is run, so the store
    // holds exactly what the first two left.
    if (killAt <= 0 || ++writes != killAt) return;
    static constexpr char kLine[] = "crashwave: CRASHWAVE_KILL_AT_WRITE reached, killing the process\n";
    // A direct write, because SIGKILL cannot be caught and gives no stream a chance to flush.
    [[maybe_unused]] auto n = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    raise(SIGKILL);
}

// Stops at the first statement that fails to compile, leaving the later ones as they were. The
// caller must have set `db` before.
bool PrefStore::Impl::Prepare() {
    auto prep = [&](StmtPtr& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
    // The upsert replaces type and value together, so a key has one row at most: after SetInt and
    // then SetString on the same key, GetInt returns its default.
    return prep(get, "SELECT type, value FROM prefs WHERE key = ?1") &&
           prep(has, "SELECT 1 FROM prefs WHERE key = ?1") &&
           prep(put,
                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prep(del, "DELETE FROM prefs WHERE key = ?1") && prep(delAll, "DELETE FROM prefs");
}

bool PrefStore::Impl::Open(const std::string& path, OpenFailure& failure) {
    sqlite3* raw = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use one store
    // at the same time.
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // Takes the connection before rc is looked at: SQLite usually hands one back even when opening
    // fails, and it carries the error text and still has to be closed.
    DbPtr file(raw);
    if (rc != SQLITE_OK) {
        failure = FailureFrom(file.get(), rc);
        return false;
    }
    sqlite3_extended_result_codes(file.get(), 1);
    sqlite3_busy_timeout(file.get(), kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold a write-ahead log into it.
    sqlite3_db_config(file.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Schema schema = Schema::Empty;
    // SQLite reads the file lazily, so a file that is no database at all passes sqlite3_open_v2
    // and is first noticed here.
    if ((rc = ReadSchema(file.get(), schema)) != SQLITE_OK) {
        failure = FailureFrom(file.get(), rc);
        return false;
    }
    if (schema == Schema::Foreign) {
        failure = {Verdict::Damaged, "it holds other tables and no prefs table"};
        return false;
    }
    if (schema == Schema::WrongColumns) {
        failure = {Verdict::Damaged,
                   "its prefs table does not have the columns (key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)"};
        return false;
    }
    std::string check;
    if ((rc = QuickCheck(file.get(), check)) != SQLITE_OK) {
        failure = FailureFrom(file.get(), rc);
        return false;
    }
    if (check != "ok") {
        failure = {Verdict::Damaged, "integrity check failed: " + check};
        return false;
    }

    // Asking for read-write access to a write-protected file can quietly give a read-only
    // connection. Unavailable, unlike Damaged, keeps the constructor from moving the file and lets
    // it try OpenCopy.
    if (sqlite3_db_readonly(file.get(), "main") == 1) {
        failure = {Verdict::Unavailable, "the file is read-only"};
        return false;
    }

    // The first statements that may change the file, so they come after all the checks above. With
    // WAL, synchronous=NORMAL can lose the latest commits in a power cut but does not corrupt the
    // database.
    if ((rc = Exec(file.get(), "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
        (rc = Exec(file.get(), "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = Exec(file.get(), kCreateTable)) != SQLITE_OK) {
        failure = FailureFrom(file.get(), rc);
        return false;
    }
    // The checks have passed, so closing may fold the write-ahead log back into the file again.
    sqlite3_db_config(file.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db = std::move(file);
    where = path;
    if (const char* k = std::getenv("CRASHWAVE_KILL_AT_WRITE")) killAt = std::strtol(k, nullptr, 10);
    if (!Prepare()) {
        // The error has to be read before the connection is closed below, and the statements
        // finalized before that. The verdict is forced to Unavailable because the file itself
        // passed its checks and must not be moved aside.
        failure = FailureFrom(db.get(), sqlite3_errcode(db.get()));
        failure.verdict = Verdict::Unavailable;
        get.reset(), has.reset(), put.reset(), del.reset(), delAll.reset();
        db.reset();
        return false;
    }
    return true;
}

bool PrefStore::Impl::OpenCopy(const std::string& path) {
    // Percent-encoded so that '?', '#' and '%' in the path stay part of the file name.
    std::string uri = "file:";
    // Unsigned, so that bytes above 127 are valid for isalnum and give proper indexes into kHex: a
    // space, 0x20, becomes %20 and '?', 0x3F, becomes %3F.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    // A write-ahead-log file in a directory we cannot write to can only be read as immutable;
    // that is safe here because it is read once, straight into memory.
    for (const char* params : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2((uri + params).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        DbPtr file(raw);
        if (rc != SQLITE_OK) continue;
        sqlite3_busy_timeout(file.get(), kBusyTimeoutMs);
        Schema schema = Schema::Empty;
        std::string check;
        // Only a sound file that already has the prefs table is worth copying; an empty one is
        // turned down here, unlike in Open, which creates the table.
        if (ReadSchema(file.get(), schema) != SQLITE_OK || schema != Schema::Ours ||
            QuickCheck(file.get(), check) != SQLITE_OK || check != "ok")
            continue;
        if (OpenMemory(file.get())) return true;
    }
    return false;
}

bool PrefStore::Impl::OpenMemory(sqlite3* copyFrom) {
    // Statements belong to the connection they were prepared on, so they go before `db` is
    // replaced below.
    get.reset(), has.reset(), put.reset(), del.reset(), delAll.reset();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(kMemory, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr mem(raw);
    if (rc != SQLITE_OK) return false;
    sqlite3_extended_result_codes(mem.get(), 1);
    if (copyFrom) {
        sqlite3_backup* b = sqlite3_backup_init(mem.get(), "main", copyFrom, "main");
        if (!b) return false;
        // -1 asks for all pages in one call, which leaves the copy independent of the source
        // connection.
        sqlite3_backup_step(b, -1);
        if (sqlite3_backup_finish(b) != SQLITE_OK) return false;
    }
    // Does nothing when the copy brought the table along; a store that starts empty gets it here.
    if (Exec(mem.get(), kCreateTable) != SQLITE_OK) return false;
    db = std::move(mem);
    where = "the in-memory store";
    return Prepare();
}

PrefStore::Impl::Stored PrefStore::Impl::Read(const std::string& key) {
    Stored out;
    if (!get) return out;
    StmtUse use(get.get());
    BindKey(use.get(), key);
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_DONE) return out;
    if (rc != SQLITE_ROW) {
        Log::Error("Preferences: could not read " + Quoted(key) + " from " + where + ": " + sqlite3_errmsg(db.get()));
        out.kind = Kind::Failed;
        return out;
    }
    const unsigned char* t = sqlite3_column_text(use.get(), 0);
    // Copied at once, because SQLite may free or move column text on the next step or reset.
    const std::string type = t ? reinterpret_cast<const char*>(t) : "";
    // Must be read before any sqlite3_column_text on the value, since that call can convert it and
    // leave the reported type undefined.
    const int storage = sqlite3_column_type(use.get(), 1);
    out.kind = Kind::Malformed;
    if (type == "int" && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(use.get(), 1);
        // SQLite integers have 64 bits: 2147483648 does not fit an int and stays Malformed instead
        // of wrapping to a negative number.
        if (v >= INT32_MIN && v <= INT32_MAX) {
            out.kind = Kind::Int;
            out.i = static_cast<int>(v);
        }
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        double v = sqlite3_column_double(use.get(), 1);
        // Infinities pass and stay infinite as a float. A finite value beyond the float range,
        // such as 1e39, stays Malformed, as converting it would be undefined. An integer such as 3
        // under type float was let in above and reads as 3.0.
        if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) {
            out.kind = Kind::Float;
            out.f = static_cast<float>(v);
        }
    } else if (type == "string" && storage == SQLITE_TEXT) {
        const unsigned char* v = sqlite3_column_text(use.get(), 1);
        out.kind = Kind::String;
        // Taken with its byte count, so zero bytes inside the string survive. The count is asked
        // for after the text, so that it matches the UTF-8 form.
        out.s.assign(reinterpret_cast<const char*>(v), static_cast<size_t>(sqlite3_column_bytes(use.get(), 1)));
    }
    if (out.kind == Kind::Malformed && reportedRows.insert(key).second) {
        const unsigned char* v = sqlite3_column_text(use.get(), 1);
        Log::Error("Preferences: " + where + ": the row " + Quoted(key) + " holds type '" + type + "' and value '" +
                   (v ? reinterpret_cast<const char*>(v) : "") +
                   "', which is not a 32-bit int, a float or a string; reading the default instead");
    }
    return out;
}

void PrefStore::Impl::Step(sqlite3_stmt* s, const std::string& what) {
    // Skipped writes are not logged one by one; Batch reports once that nothing was kept.
    if (batchFailed) return;
    BeforeWrite();
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return;
    Log::Error("Preferences: could not " + what + " in " + where + ": " + sqlite3_errmsg(db.get()));
    // SQLite may already have rolled the transaction back; later writes must not commit on their own.
    if (batchDepth > 0) batchFailed = true;
}

PrefStore::PrefStore(const std::string& path) : path_(path), impl_(std::make_unique<Impl>()) {
    if (path == kMemory) {
        if (!impl_->OpenMemory()) Log::Error("Preferences: could not create an in-memory store; nothing will be kept");
        return;
    }

    const std::string fallback = "; using a throwaway in-memory store, changes will not be saved";
    // A pipe or a device would block the first read for good; only a regular file can be a store.
    std::error_code typeError;
    // When the status itself cannot be read, the path is still passed on, and Open reports what is
    // wrong.
    const fs::file_type type = fs::status(path, typeError).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular && !typeError) {
        Log::Error("Preferences: " + Quoted(path) + " is not a regular file; it is left untouched" + fallback);
        if (!impl_->OpenMemory()) Log::Error("Preferences: could not create an in-memory store; nothing will be kept");
        return;
    }

    // Taken before Open, which can itself create SQLite's -wal and -shm files next to the store,
    // so that MoveAside is told what was there before.
    const SideFiles sideFiles = SideFilesOf(path);
    OpenFailure failure{Verdict::Ok, {}};
    if (impl_->Open(path, failure)) return;
    if (failure.verdict == Verdict::Damaged) {
        std::string aside, moveError;
        if (!MoveAside(path, sideFiles, aside, moveError)) {
            Log::Error("Preferences: " + Quoted(path) + " is not a usable preference store (" + failure.reason +
                       ") and could not be moved aside to " + Quoted(aside) + " (" + moveError +
                       "); the file is left untouched" + fallback);
        } else {
            OpenFailure fresh{Verdict::Ok, {}};
            const std::string moved = "Preferences: " + Quoted(path) + " is not a usable preference store (" +
                                      failure.reason + "); moved it to " + Quoted(aside) +
                                      (moveError.empty() ? "" : " (" + moveError + ")");
            // One retry only: the damaged file is out of the way, so this normally creates a new
            // one.
            if (impl_->Open(path, fresh)) {
                Log::Error(moved + " and started a fresh store at " + Quoted(path));
                return;
            }
            Log::Error(moved + ", but a fresh store could not be created at " + Quoted(path) + " (" + fresh.reason +
                       ")" + fallback);
        }
    } else if (Exists(path) && impl_->OpenCopy(path)) {
        // What was saved stays readable this session; new values live only in the copy.
        Log::Error("Preferences: could not open " + Quoted(path) + " for writing (" + failure.reason +
                   "); using a copy of it in memory, changes will not be saved");
        return;
    } else {
        Log::Error("Preferences: could not open " + Quoted(path) + " (" + failure.reason +
                   "); the file is left untouched" + fallback);
    }
    // Reached when a damaged file could not be moved, when no fresh one could be created, or when
    // the file could be neither opened nor copied.
    if (!impl_->OpenMemory()) Log::Error("Preferences: could not create an in-memory store; nothing will be kept");
}

// Defined here because deleting impl_ needs the complete Impl.
PrefStore::~PrefStore() = default;

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    Impl::Stored s = impl_->Read(key);
    return s.kind == Impl::Kind::Int ? s.i : defaultValue;
}

int PrefStore::GetWholeNumber(const std::string& key, int defaultValue) const {
    Impl::Stored s = impl_->Read(key);
    if (s.kind == Impl::Kind::Int) return s.i;
    if (s.kind != Impl::Kind::Float || std::isnan(s.f)) return defaultValue;
    // Drops the fraction toward zero and then limits the range: 3.9 gives 3, -3.9 gives -3, 1e10
    // gives 2147483647. This is done in double because a float cannot hold 2147483647 and would
    // round it up to a value the cast cannot take.
    const double whole = std::clamp(std::trunc(static_cast<double>(s.f)), double(INT32_MIN), double(INT32_MAX));
    if (impl_->reportedRows.insert(key).second)
        Log::Error("Preferences: " + impl_->where + ": the row " + Quoted(key) + " holds the float " +
                   std::to_string(s.f) + " where a whole number belongs; reading it as " +
                   std::to_string(static_cast<int>(whole)));
    return static_cast<int>(whole);
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
    Impl::Stored s = impl_->Read(key);
    return s.kind == Impl::Kind::Float ? s.f : defaultValue;
}

void PrefStore::SetInt(const std::string& key, int value) {
    impl_->Put(key, "int", [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void PrefStore::SetFloat(const std::string& key, float value) {
    if (!impl_->put) return;
    if (std::isnan(value)) {
        // SQLite would turn NaN into NULL; keep the last good value rather than lose the key.
        Log::Error("Preferences: refused to store NaN under " + Quoted(key) + "; the previous value stays");
        return;
    }
    // Every float is exact as a double, so GetFloat returns the very value stored.
    impl_->Put(key, "float", [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    Impl::Stored s = impl_->Read(key);
    return s.kind == Impl::Kind::String ? std::move(s.s) : defaultValue;
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    impl_->Put(key, "string", [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

// Tells only whether a row exists: a malformed one counts, though the getters answer it with the
// default. A failed lookup is logged and reads as false.
bool PrefStore::HasKey(const std::string& key) const {
    if (!impl_->has) return false;
    StmtUse use(impl_->has.get());
    BindKey(use.get(), key);
    int rc = sqlite3_step(use.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("Preferences: could not look up " + Quoted(key) + " in " + impl_->where + ": " +
                   sqlite3_errmsg(impl_->db.get()));
    return rc == SQLITE_ROW;
}

void PrefStore::DeleteKey(const std::string& key) {
    if (!impl_->del) return;
    impl_->reportedRows.erase(key);
    StmtUse use(impl_->del.get());
    BindKey(use.get(), key);
    // Deleting a key that does not exist succeeds silently.
    impl_->Step(use.get(), "delete " + Quoted(key));
}

void PrefStore::DeleteAll() {
    if (!impl_->delAll) return;
    impl_->reportedRows.clear();
    // One statement, so one transaction: either every key goes or none does.
    StmtUse use(impl_->delAll.get());
    impl_->Step(use.get(), "delete every key");
}

// Runs `changes` in one transaction, so its writes are kept together or not at all. If `changes`
// throws, they are rolled back and the exception goes on to the caller.
void PrefStore::Batch(const std::function<void()>& changes) {
    Impl& s = *impl_;
    struct Depth {
        int& d;
        // Counted through an object so that an exception from `changes` also restores the depth.
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    };
    // A nested batch joins the outer one and commits nothing itself: its writes stand or fall with
    // the outermost call. Without a database, `changes` still runs, and its writes do nothing.
    if (s.batchDepth > 0 || !s.db) {
        Depth nested(s.batchDepth);
        changes();
        return;
    }
    // IMMEDIATE takes the write lock now, so a wait for another process happens here and not at
    // the first write, halfway through the changes.
    const bool began = Exec(s.db.get(), "BEGIN IMMEDIATE") == SQLITE_OK;
    if (!began)
        Log::Error("Preferences: could not start a transaction in " + s.where + ": " + sqlite3_errmsg(s.db.get()) +
                   "; writing the changes one by one");
    auto rollback = [&] {
        // After some errors SQLite has ended the transaction by itself and is back in autocommit
        // mode; a ROLLBACK would then only fail.
        if (!sqlite3_get_autocommit(s.db.get())) Exec(s.db.get(), "ROLLBACK");
        s.batchFailed = false;
        // The old rows are back, malformed ones included, so they may be reported again.
        s.reportedRows.clear();
    };
    try {
        Depth outer(s.batchDepth);
        changes();
    } catch (...) {
        if (began) rollback();
        throw;
    }
    if (!began) {
        s.batchFailed = false;
        return;
    }
    if (s.batchFailed) {
        Log::Error("Preferences: none of the changes of this transaction is kept in " + s.where);
        return rollback();
    }
    // Gives the kill test a point between the last write and the commit: a batch of two sets has
    // three, and dying at the third must leave neither set behind.
    s.BeforeWrite();
    if (Exec(s.db.get(), "COMMIT") != SQLITE_OK) {
        Log::Error("Preferences: could not commit the changes to " + s.where + ": " + sqlite3_errmsg(s.db.get()) +
                   "; none of them is kept");
        // A COMMIT that failed because the database was busy leaves the transaction open, and
        // later writes would silently join it.
        rollback();
    }
}

const std::string& PrefStore::path() const { return path_; }

std::string PrefStore::DefaultPath() {
    fs::path base;
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
        }
        if (!home || !*home) {
            Log::Error("Preferences: no home directory to keep preferences in; using a throwaway in-memory store");
            return kMemory;
        }
        base = fs::path(home) / ".local" / "share";
    }
    const fs::path dir = base / "crashwave";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Not fatal here: the path is returned anyway, and if the store cannot be opened there, the
    // constructor falls back to memory.
    if (ec) Log::Error("Preferences: could not create " + Quoted(dir.string()) + ": " + ec.message());
    return (dir / "prefs.sqlite").string();
}

}  // namespace cw
