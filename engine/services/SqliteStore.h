#pragma once
// The key-value store kept in an SQLite file: the player's save on desktop.
//
// Every write is its own transaction, committed before the call returns. The file is in WAL mode
// with synchronous=NORMAL: a killed or crashed process loses nothing written; only a power cut may
// lose the last moments' writes (the file stays consistent). A file that is not a valid store
// (not SQLite at all, another schema, a failed integrity check) is moved aside under a name with a
// timestamp, logged, and replaced by a fresh store. The file format is described in
// docs/save-format.md. Safe to use from several threads.

#include "engine/services/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store's file name inside the data folder.
inline constexpr const char* storeFileName = "save.db";

class SqliteStore final : public KeyValueStore {
public:
    // Opens the store file, creating it when absent (its folder must exist). nullptr when the file
    // cannot be opened or created at all; the reason is logged.
    [[nodiscard]] static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    [[nodiscard]] bool hasKey(std::string_view key) const override;
    [[nodiscard]] int getInt(std::string_view key, int defaultValue = 0) const override;
    void setInt(std::string_view key, int value) override;
    [[nodiscard]] std::string getString(std::string_view key,
                                        std::string_view defaultValue = {}) const override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    SqliteStore(std::filesystem::path file, sqlite3* db);
    [[nodiscard]] bool prepareStatements();
    // Runs one prepared read of key; calls onRow with the statement positioned on the row, if any.
    template <class OnRow>
    void readValue(std::string_view key, OnRow&& onRow) const;
    // Steps a bound write statement and resets it; a failure is logged.
    void runWrite(sqlite3_stmt* statement, std::string_view key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    mutable std::mutex mutex_;
};

// The persistent store at `file`, or a MemoryStore (logged: nothing will be saved this run) when
// the file cannot be opened. Never fails.
[[nodiscard]] std::unique_ptr<KeyValueStore> openStoreFile(const std::filesystem::path& file);

}  // namespace engine
