/*
 * Turns SQLite result codes into a verdict on the database file, inspects its schema and contents,
 * and renames a bad file out of the way. SideFilesOf has to run before SQLite opens the path,
 * because MoveAside uses that snapshot to tell files that were already there from ones the opening
 * created. ReadSchema and QuickCheck return a SQLite code for whether the question could be asked
 * and put the answer in an out parameter, so callers must look at both.
 */
#include "platform/prefs/internal/StoreFile.h"

#include <cstring>
#include <ctime>
#include <filesystem>

namespace cw::prefs {

namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

bool Exists(const std::string& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as something at the
    // path. A lookup that fails, for example on a directory without permission, reads as nothing
    // there.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

Verdict VerdictFor(int rc) {
    // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Verdict::Damaged : Verdict::Unavailable;
}

OpenFailure FailureFrom(sqlite3* db, int rc) {
    // The text goes into a std::string, so it outlives the connection. sqlite3_errmsg describes
    // the latest call on db, so nothing else may run on it first.
    return {VerdictFor(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

SideFiles SideFilesOf(const std::string& path) {
    SideFiles f;
    for (size_t i = 0; i < std::size(kSideSuffixes); ++i) f.existed[i] = Exists(path + kSideSuffixes[i]);
    return f;
}

bool MoveAside(const std::string& path, const SideFiles& before, std::string& aside, std::string& error) {
    const std::string base = path + ".damaged-" + UtcStamp();
    aside = base;
    // A second move within the same second gets "-2", then "-3". The log's name is tested too,
    // since a rename would silently replace a file already there.
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    // The main file goes first: if this fails, nothing has moved yet and the store is still whole.
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (size_t i = 0; i < std::size(kSideSuffixes); ++i) {
        const std::string suffix = kSideSuffixes[i];
        if (!Exists(path + suffix)) continue;
        if (!before.existed[i]) {
            std::error_code sizeError, removeError;
            // The -shm file is only an index SQLite rebuilds from the log, so its size does not
            // matter; a new log or journal is dropped only at zero bytes. If removal fails, the
            // file is moved like the others.
            const bool empty = suffix == "-shm" || fs::file_size(path + suffix, sizeError) == 0;
            if (empty && !sizeError && fs::remove(path + suffix, removeError)) continue;
        }
        fs::rename(path + suffix, aside + suffix, ec);
        // The database itself has moved by now, so the result stays true and the trouble is only
        // reported: error can be filled on success.
        if (ec) error += (error.empty() ? "" : "; ") + std::string("could not move ") + path + suffix + ": " + ec.message();
    }
    return true;
}

int ReadSchema(sqlite3* db, Schema& schema) {
    bool hasTable = false;
    int foreign = 0;
    {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name FROM sqlite_master", -1, &raw, nullptr);
        StmtPtr s(raw);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            auto text = [&](int col) {
                const unsigned char* t = sqlite3_column_text(s.get(), col);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            std::string type = text(0), name = text(1), table = text(2);
            // The automatic index behind the primary key has its own name but tbl_name "prefs", so
            // it is not counted as foreign.
            if (type == "table" && name == "prefs")
                hasTable = true;
            else if (name == "prefs" || table != "prefs")
                ++foreign;  // indexes of our table are fine; anything else means this is not our file
        }
        if (rc != SQLITE_DONE) return rc;
    }
    if (!hasTable) {
        schema = foreign == 0 ? Schema::Empty : Schema::Foreign;
        return SQLITE_OK;
    }

    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int pk;
    };
    // "key TEXT PRIMARY KEY" does not imply NOT NULL in SQLite, hence notNull 0.
    static constexpr Column kExpected[] = {{"key", "TEXT", 0, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}};
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
    StmtPtr s(raw);
    if (rc != SQLITE_OK) return rc;
    size_t n = 0;
    bool match = true;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        // Counting past the expected columns keeps the index inside kExpected and makes the final
        // comparison of n fail.
        if (n >= std::size(kExpected)) {
            match = false;
            ++n;
            continue;
        }
        const Column& want = kExpected[n++];
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(s.get(), col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        if (text(1) != want.name || sqlite3_stricmp(text(2).c_str(), want.type) != 0 ||
            sqlite3_column_int(s.get(), 3) != want.notNull || sqlite3_column_int(s.get(), 5) != want.pk)
            match = false;
    }
    if (rc != SQLITE_DONE) return rc;
    // The count also catches a table with too few columns, where each row that did arrive matched.
    schema = (match && n == std::size(kExpected)) ? Schema::Ours : Schema::WrongColumns;
    return SQLITE_OK;
}

int QuickCheck(sqlite3* db, std::string& result) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    StmtPtr s(raw);
    if (rc != SQLITE_OK) return rc;
    // Damage that the check finds arrives as a text row with SQLITE_OK; a step that gives no row
    // returns its own code and leaves result untouched.
    rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return rc;
    const unsigned char* t = sqlite3_column_text(s.get(), 0);
    result = t ? reinterpret_cast<const char*>(t) : "";
    return SQLITE_OK;
}

}  // namespace cw::prefs
