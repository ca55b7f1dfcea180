// The store's file on disk as SQLite sees it: whether a failure means the file is damaged,
// whether its schema is ours, and moving a damaged file aside with its side files.
#pragma once

#include <sqlite3.h>

#include <iterator>
#include <memory>
#include <string>

namespace cw::prefs {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Whether anything (a file, a link, a pipe) stands at the path.
bool Exists(const std::string& path);

// Damage means the file itself is bad and has to go; anything else (locked, no permission, I/O)
// says nothing about the file, which must then be left exactly where it is.
enum class Verdict { Ok, Damaged, Unavailable };

struct OpenFailure {
    Verdict verdict;
    std::string reason;
};

Verdict VerdictFor(int rc);
OpenFailure FailureFrom(sqlite3* db, int rc);

// The files SQLite keeps beside a database; a stale write-ahead log left next to a fresh store
// would be thrown away by SQLite, so it travels with the damaged file.
inline constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

struct SideFiles {
    bool existed[std::size(kSideSuffixes)] = {};
};

SideFiles SideFilesOf(const std::string& path);

// Renames the damaged store (and its side files) to a free ".damaged-<stamp>" name next to it.
// Side files that only our look at the file created hold nothing of the user's and are dropped.
bool MoveAside(const std::string& path, const SideFiles& before, std::string& aside, std::string& error);

// Reads the schema and says whether it is ours, empty (a new file), or something else.
enum class Schema { Ours, Empty, Foreign, WrongColumns };
int ReadSchema(sqlite3* db, Schema& schema);

// First line of quick_check: "ok", or what is wrong with the file.
int QuickCheck(sqlite3* db, std::string& result);

}  // namespace cw::prefs
