/*
 * Stores key-value pairs in an SQLite table, with unsaved_ as a buffer in front of it. A write
 * goes into the buffer first, then saveUnsaved puts the whole buffer into the file in one
 * transaction and empties it only after the commit. When that fails, the changes stay in the
 * buffer, where reads still find them, and the next write, retrySaving or the destructor tries
 * again. One mutex guards the buffer and the prepared statements, which all callers share.
 */
#include "engine/services/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/services/MemoryStore.h"
#include "engine/services/SqliteStoreFile.h"

#include <csignal>
#include <limits>
#include <sqlite3.h>

namespace engine {

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
    // Past a file-size limit the kernel would end the process with SIGXFSZ; ignored, the write
    // fails instead and the store keeps the value like any other refused write.
    std::signal(SIGXFSZ, SIG_IGN);
    StoreLock::Outcome outcome{};
    std::unique_ptr<StoreLock> lock = StoreLock::take(file, outcome);
    if (outcome == StoreLock::Outcome::Busy)
        log("STORE: ", file.string(), " is in use by another copy of the game; this copy does not touch it");
    // Any failure to get the lock ends here, before the database is opened.
    if (!lock) return nullptr;
    sqlite3* db = openValidStore(file);
    if (!db) return nullptr;
    // From here on the store owns the connection and the lock, so the failure return below closes
    // both through the destructor.
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, db, std::move(lock)));
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &statement, nullptr);
    if (sqlite3_step(statement) != SQLITE_ROW ||
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) != "wal")
        log("STORE: write-ahead log unavailable for ", file.string(), "; using the rollback journal");
    sqlite3_finalize(statement);
    if (!execSql(db, "PRAGMA synchronous = NORMAL") || !store->prepareStatements()) return nullptr;
    return store;
}

SqliteStore::SqliteStore(std::filesystem::path file, sqlite3* db, std::unique_ptr<StoreLock> lock)
    : file_(std::move(file)), lock_(std::move(lock)), db_(db) {}

SqliteStore::~SqliteStore() {
    {
        // Last chance to save: what is still in unsaved_ after this is lost with the object.
        std::lock_guard lock(mutex_);
        if (!unsaved_.empty() && !saveUnsaved())
            log("STORE: ", unsaved_.size(), " changed values could not be saved to ", file_.string(),
                " before closing");
    }
    // The statements go before the connection, since sqlite3_close refuses to close while any is
    // left. Finalising a null one does nothing, which covers a prepareStatements that stopped half
    // way.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

bool SqliteStore::prepareStatements() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM kv WHERE key = ?1"},
        {&upsert_, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
                   "excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
            SQLITE_OK) {
            log("STORE: cannot prepare '", s.sql, "': ", sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

namespace {

// Binds a text without copying it; an empty view may have no data pointer, which would bind NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite use the caller's memory, so the text must stay unchanged until
    // the statement has run and its bindings are cleared.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
}

// Steps a bound statement and makes it ready for the next use; true when it ran to the end.
bool runStatement(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

}  // namespace

std::optional<KeyValueStore::Value> SqliteStore::read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The buffer is newer than the file, so it is asked first. An entry without a value is a
    // deletion not yet saved and hides the row that the file still has.
    if (auto it = unsaved_.find(key); it != unsaved_.end()) {
        if (!it->second) return std::nullopt;
        return std::visit([](const auto& v) { return Value(v); }, *it->second);
    }
    bindText(select_, 1, key);
    std::optional<Value> result;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        // A row that is neither a text nor an integer fitting an int still counts as found and
        // gives a default Value, not an empty result.
        result = Value();
        const sqlite3_int64 number = sqlite3_column_int64(select_, 0);
        const bool isInt32 =
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER && isInt32) {
            result = int(number);
        } else if (sqlite3_column_type(select_, 0) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
            // The length comes from SQLite, so a text with zero bytes inside is read whole.
            result = std::string(text, std::size_t(sqlite3_column_bytes(select_, 0)));
        }
    } else if (rc != SQLITE_DONE) {
        // To the caller a failed read looks like a missing key; only the log tells them apart.
        log("STORE: reading '", key, "' failed: ", sqlite3_errmsg(db_));
    }
    // Without the reset the statement would stay active and hold its read transaction open. It
    // comes after result has copied the text, which SQLite may free here.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

void SqliteStore::write(std::span<const StoreWrite> writes) {
    std::lock_guard lock(mutex_);
    // A later write to the same key replaces the earlier one: 5 and then 7 in one batch leave a
    // single entry with 7.
    for (const StoreWrite& w : writes)
        unsaved_.insert_or_assign(w.key, w.value);
    // The result is dropped on purpose of the interface: write returns nothing, and callers learn
    // of a failure from saving().
    saveUnsaved();
}

bool SqliteStore::saving() const {
    std::lock_guard lock(mutex_);
    return unsaved_.empty();
}

bool SqliteStore::retrySaving() {
    std::lock_guard lock(mutex_);
    return unsaved_.empty() || saveUnsaved();
}

bool SqliteStore::writeUnsaved() {
    for (const auto& [key, value] : unsaved_) {
        // An entry without a value becomes a delete, which has only the key to bind.
        sqlite3_stmt* statement = value ? upsert_ : delete_;
        bindText(statement, 1, key);
        if (const int* number = value ? std::get_if<int>(&*value) : nullptr)
            sqlite3_bind_int(statement, 2, *number);
        else if (const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr)
            bindText(statement, 2, *text);
        if (!runStatement(statement)) return false;
    }
    return true;
}

// The caller must hold mutex_. failing_ remembers the last outcome, so a series of failures is
// logged once at its start and once when saving works again.
bool SqliteStore::saveUnsaved() {
    const bool wasFailing = failing_;
    // BEGIN IMMEDIATE asks for the write lock at once, so a locked database shows before any row
    // is written. The chain stops at the first step that fails.
    bool saved = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                 writeUnsaved() && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!saved) {
        // Copied before the rollback, which would replace the connection's error message.
        const std::string reason = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction. It is on when BEGIN failed or SQLite has
        // already rolled back by itself, and then there is nothing to undo.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!wasFailing)
            log("STORE: cannot save to ", file_.string(), " (", reason,
                "); the changes are kept for this run and saving is tried again");
        failing_ = true;
        return false;
    }
    unsaved_.clear();
    failing_ = false;
    if (wasFailing) log("STORE: saving to ", file_.string(), " works again; every change is saved");
    return true;
}

std::unique_ptr<KeyValueStore> openStoreFile(const std::filesystem::path& file) {
    if (auto store = SqliteStore::open(file)) return store;
    log("STORE: keeping the player's data in memory only; nothing will be saved this run");
    return std::make_unique<MemoryStore>(MemoryStore::Role::InsteadOfTheSave);
}

} // namespace engine
