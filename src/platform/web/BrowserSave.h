// The save in the browser. The page keeps kDirectory in IndexedDB (emscripten's IDBFS, loaded
// before the game starts); SQLite writes its files there in the page's memory, and after every
// committed transaction the page writes the directory through to IndexedDB, so a closed tab
// loses nothing that was committed.
#pragma once

namespace cw {

class BrowserSave {
public:
    static constexpr const char* kDirectory = "/save";
    // Every SQLite connection opened from now on tells the page after each commit.
    static void WriteThroughCommits();
};

}  // namespace cw
