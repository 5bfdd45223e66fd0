#include "engine/services/SqliteStore.h"

// Design notes
// - One table, kv(key TEXT PRIMARY KEY, value NOT NULL), WITHOUT ROWID. The value column has no
//   declared type, so SQLite keeps what was bound: INTEGER for ints, TEXT for texts.
// - The file is ours when its application_id is storeApplicationId and its user_version is
//   storeFormatVersion. A new or empty file (id 0, no tables) becomes a fresh store.
// - Only a file that is positively not a store is moved aside. A file that is busy (another copy
//   of the game), read-only or unreadable is left untouched and the run goes on in memory.

#include "engine/core/Log.h"
#include "engine/services/DateTime.h"
#include "engine/services/MemoryStore.h"

#include <cstdio>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace engine {
namespace {

constexpr int storeApplicationId = 0x5449424C;  // "TIBL"
constexpr int storeFormatVersion = 1;

enum class FileState { Fresh, Valid, NotAStore, Unusable };

struct Check {
    FileState state;
    std::string reason;
};

bool isCorruption(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// The single integer a pragma or count query answers; rc reports the failure.
std::optional<sqlite3_int64> queryInt(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<sqlite3_int64> result;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            result = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

Check failure(sqlite3* db, int rc) {
    return {isCorruption(rc) ? FileState::NotAStore : FileState::Unusable, sqlite3_errmsg(db)};
}

// Decides whether an open file is a store of ours, an empty file to initialise, or neither.
Check checkFile(sqlite3* db) {
    int rc = SQLITE_OK;
    auto applicationId = queryInt(db, "PRAGMA application_id", rc);
    if (!applicationId) return failure(db, rc);
    auto tables = queryInt(db, "SELECT count(*) FROM sqlite_schema", rc);
    if (!tables) return failure(db, rc);
    if (*applicationId == 0 && *tables == 0) return {FileState::Fresh, {}};
    if (*applicationId != storeApplicationId)
        return {FileState::NotAStore,
                "an SQLite file of another application (id " + std::to_string(*applicationId) + ")"};
    auto version = queryInt(db, "PRAGMA user_version", rc);
    if (!version) return failure(db, rc);
    if (*version != storeFormatVersion)
        return {FileState::NotAStore, "unknown format version " + std::to_string(*version)};
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv LIMIT 0", -1, &statement, nullptr);
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        return {FileState::NotAStore, std::string("no key-value table: ") + sqlite3_errmsg(db)};
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (verdict == "ok") return {FileState::Valid, {}};
    if (verdict.empty()) return failure(db, rc);
    return {FileState::NotAStore, "integrity check failed: " + verdict};
}

bool exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
    log("STORE: '", sql, "' failed: ", error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

bool createSchema(sqlite3* db) {
    return exec(db, "BEGIN;"
                    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                    "PRAGMA application_id = " +
                        std::to_string(storeApplicationId) +
                        ";"
                        "PRAGMA user_version = " +
                        std::to_string(storeFormatVersion) +
                        ";"
                        "COMMIT;");
}

// "<file>.corrupt-20240501-123000", with a counter when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file) {
    DateTime now = DateTime::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", now.year(), now.month(),
                  now.day(), now.hour(), now.minute(), now.second());
    std::filesystem::path aside = file.string() + stamp;
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file.string() + stamp + "-" + std::to_string(n);
    return aside;
}

// Moves the file and its write-ahead log aside; the shared-memory index is only a cache.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        log("STORE: cannot move ", file.string(), " aside: ", error.message());
        return false;
    }
    std::filesystem::path wal = file.string() + "-wal";
    if (std::filesystem::exists(wal, error)) std::filesystem::rename(wal, aside.string() + "-wal", error);
    std::filesystem::remove(file.string() + "-shm", error);
    return true;
}

sqlite3* openConnection(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        log("STORE: cannot open ", file.string(), ": ", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// Opens the file and makes sure it is a store of ours, replacing it once if it is not.
sqlite3* openValidStore(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = openConnection(file);
        if (!db) return nullptr;
        Check check = checkFile(db);
        if (check.state == FileState::Valid) return db;
        if (check.state == FileState::Fresh) {
            if (createSchema(db)) {
                log("STORE: created a fresh store at ", file.string());
                return db;
            }
            check = {FileState::Unusable, sqlite3_errmsg(db)};
        }
        sqlite3_close(db);
        if (check.state == FileState::Unusable || attempt > 0) {
            log("STORE: cannot use ", file.string(), ": ", check.reason);
            return nullptr;
        }
        std::filesystem::path aside = asideName(file);
        if (!moveAside(file, aside)) return nullptr;
        log("STORE: ", file.string(), " is not a valid store (", check.reason, "); moved it to ",
            aside.string(), " and started a fresh store");
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
    sqlite3* db = openValidStore(file);
    if (!db) return nullptr;
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, db));
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &statement, nullptr);
    if (sqlite3_step(statement) != SQLITE_ROW ||
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) != "wal")
        log("STORE: write-ahead log unavailable for ", file.string(), "; using the rollback journal");
    sqlite3_finalize(statement);
    if (!exec(db, "PRAGMA synchronous = NORMAL") || !store->prepareStatements()) return nullptr;
    return store;
}

SqliteStore::SqliteStore(std::filesystem::path file, sqlite3* db) : file_(std::move(file)), db_(db) {}

SqliteStore::~SqliteStore() {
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
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
}

}  // namespace

template <class OnRow>
void SqliteStore::readValue(std::string_view key, OnRow&& onRow) const {
    std::lock_guard lock(mutex_);
    bindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW)
        onRow(select_);
    else if (rc != SQLITE_DONE)
        log("STORE: reading '", key, "' failed: ", sqlite3_errmsg(db_));
    sqlite3_reset(select_);
}

void SqliteStore::runWrite(sqlite3_stmt* statement, std::string_view key) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        log("STORE: writing '", key, "' failed: ", sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool SqliteStore::hasKey(std::string_view key) const {
    bool found = false;
    readValue(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    readValue(key, [&](sqlite3_stmt* row) {
        sqlite3_int64 value = sqlite3_column_int64(row, 0);
        bool isInt32 = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER && isInt32) result = int(value);
    });
    return result;
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    readValue(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        result.assign(text, std::size_t(sqlite3_column_bytes(row, 0)));
    });
    return result;
}

void SqliteStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    bindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, value);
    runWrite(upsert_, key);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    bindText(upsert_, 1, key);
    bindText(upsert_, 2, value);
    runWrite(upsert_, key);
}

void SqliteStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    bindText(delete_, 1, key);
    runWrite(delete_, key);
}

std::unique_ptr<KeyValueStore> openStoreFile(const std::filesystem::path& file) {
    if (auto store = SqliteStore::open(file)) return store;
    log("STORE: keeping the player's data in memory only; nothing will be saved this run");
    return std::make_unique<MemoryStore>();
}

}  // namespace engine
