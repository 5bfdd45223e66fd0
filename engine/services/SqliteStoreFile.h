#pragma once
// The file side of SqliteStore: the lock that keeps a second copy of the game off the save, and
// opening the file as a store of ours, with a file that is positively not one (not SQLite, another
// application's, another format, a table of the wrong shape, a length its header disowns, a failed
// integrity check) moved aside under a name with a timestamp and replaced by a fresh store.

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace engine {

// An exclusive lock on "<save>.lock", held for as long as the object lives (the whole run). The
// kernel drops it when the process ends in any way, a kill included.
class StoreLock {
public:
    enum class Outcome { Taken, Busy, Failed };
    // Takes the lock without waiting; `outcome` says why there is none.
    [[nodiscard]] static std::unique_ptr<StoreLock> take(const std::filesystem::path& storeFile,
                                                         Outcome& outcome);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    explicit StoreLock(int fd) : fd_(fd) {}
    int fd_;
};

// Runs SQL without results; a failure is logged and answered false.
bool execSql(sqlite3* db, const std::string& sql);

// A connection to the file holding a valid store (created fresh when absent or empty), or nullptr
// with the reason logged. The caller holds the lock.
[[nodiscard]] sqlite3* openValidStore(const std::filesystem::path& file);

} // namespace engine
