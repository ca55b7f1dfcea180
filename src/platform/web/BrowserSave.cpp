#include "platform/web/BrowserSave.h"

#include <emscripten/emscripten.h>
#include <sqlite3.h>

namespace cw {
namespace {

// Runs just before the commit ends; the page's write is queued for when this frame returns to
// the browser, by which time the commit is complete.
int OnCommit(void*) {
    EM_ASM({
        if (Module.saveChanged) Module.saveChanged();
    });
    return 0;  // 0: let the commit go ahead
}

int Attach(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, OnCommit, nullptr);
    return SQLITE_OK;
}

}  // namespace

void BrowserSave::WriteThroughCommits() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(Attach)); }

}  // namespace cw
