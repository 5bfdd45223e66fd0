#pragma once
// The key-value store kept in an SQLite file: the player's save on desktop.
//
// Every write() is one transaction, committed before the call returns. The file is in WAL mode
// with synchronous=NORMAL: a killed or crashed process loses nothing written; only a power cut may
// lose the last moments' writes (the file stays consistent).
//
// A write that storage refuses (a full disk, a file-size limit) is logged once and kept in memory:
// reads see it for the rest of the run, every later write and retrySaving() try to save all that
// is waiting in one transaction, and saving() is false until one succeeds. Closing the store makes
// a last attempt.
//
// One copy of the game at a time: the store holds an exclusive lock on "<file>.lock" for its whole
// life, and open() refuses a save whose lock another copy holds. A file that is not a valid store
// is moved aside under a name with a timestamp, logged, and replaced by a fresh store
// (SqliteStoreFile.h). The file format is described in docs/save-format.md. Safe to use from
// several threads.

#include "engine/services/KeyValueStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreLock;

// The store's file name inside the data folder.
inline constexpr const char* storeFileName = "save.db";

class SqliteStore final : public KeyValueStore {
public:
    // Opens the store file, creating it when absent (its folder must exist). nullptr when the file
    // cannot be opened or created at all, or another copy of the game holds it; the reason is logged.
    [[nodiscard]] static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void write(std::span<const StoreWrite> writes) override;
    [[nodiscard]] bool saving() const override;
    bool retrySaving() override;
    [[nodiscard]] std::optional<Value> read(std::string_view key) const override;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    SqliteStore(std::filesystem::path file, sqlite3* db, std::unique_ptr<StoreLock> lock);
    [[nodiscard]] bool prepareStatements();
    // Writes everything waiting in unsaved_ in one transaction; true when nothing waits any more.
    // Called with mutex_ held.
    bool saveUnsaved();
    // The statements of that transaction; false at the first one that fails.
    [[nodiscard]] bool writeUnsaved();

    std::filesystem::path file_;
    std::unique_ptr<StoreLock> lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    mutable std::mutex mutex_;
    // Writes storage has not taken yet, by key; reads look here first.
    std::map<std::string, std::optional<std::variant<int, std::string>>, std::less<>> unsaved_;
    bool failing_ = false; // the last attempt to save failed (logged once per failing spell)
};

// The persistent store at `file`, or a MemoryStore standing in for it (logged: nothing will be
// saved this run; its saving() is false) when the file cannot be opened or another copy of the
// game holds it. Never fails.
[[nodiscard]] std::unique_ptr<KeyValueStore> openStoreFile(const std::filesystem::path& file);

}  // namespace engine
