// The preference store: a persistent map from string keys to 32-bit ints, floats or strings, kept in one
// SQLite table `prefs(key, type, value)` so a save can be read with the sqlite3 shell.
// Every write is its own committed transaction, unless it runs inside Batch; nothing needs
// flushing. Main thread only.
//
// Fault injection for durability tests: CRASHWAVE_KILL_AT_WRITE=K kills the process (SIGKILL)
// just before its K-th write statement or commit to a file-backed store.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace cw {

class PrefStore : public EngineSystem {
public:
    // Opens (or creates) the store at `path`; ":memory:" gives a throwaway store. A file that cannot
    // be opened as a store (not SQLite, damaged, wrong schema) is moved aside next to itself with a
    // ".damaged-<UTC timestamp>" suffix (kept, never deleted) and a fresh store starts at `path`.
    // A file that cannot be opened at all (locked, no permission, missing directory) is left alone
    // and the store runs in memory. Every such case is logged with Log::Error; nothing throws.
    explicit PrefStore(const std::string& path);
    ~PrefStore() override;
    static PrefStore& Of(Engine& engine) { return engine.Require<PrefStore>(); }
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;        // default when absent or stored as float
    // Like GetInt, but a float row (a hand-edited save) reads as its value truncated toward zero
    // and saturated to the int range, logged once; for values that must never silently reset.
    int GetWholeNumber(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;  // default when absent or stored as int
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);  // NaN is refused (logged), the old value stays
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;  // default when absent or not a string
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;            // any type
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Runs `changes` as one transaction: every write in it is kept, or (on a kill or an exception,
    // which is rethrown) none is. Batches inside a batch join it.
    void Batch(const std::function<void()>& changes);
    const std::string& path() const;  // the path asked for, even when the store fell back to memory

    // The user's data directory store: $XDG_DATA_HOME/crashwave/prefs.sqlite, else
    // ~/.local/share/crashwave/prefs.sqlite (creates the directory).
    static std::string DefaultPath();

private:
    struct Impl;
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cw
