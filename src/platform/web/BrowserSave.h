// The save in the browser. The page (web/shell.js) keeps /save in IndexedDB (emscripten's IDBFS,
// loaded before the game starts) and points the store's default place there; SQLite writes its
// files in the page's memory, and after every committed transaction the page writes /save
// through to IndexedDB, so a closed tab loses nothing that was committed.
#pragma once

namespace cw {

class BrowserSave {
public:
    // Every SQLite connection opened from now on tells the page after each commit.
    static void WriteThroughCommits();
};

}  // namespace cw
