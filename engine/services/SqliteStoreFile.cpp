#include "engine/services/SqliteStoreFile.h"

// Design notes
// - One table, kv(key TEXT PRIMARY KEY, value NOT NULL), WITHOUT ROWID. The value column has no
//   declared type, so SQLite keeps what was bound: INTEGER for ints, TEXT for texts.
// - The file is ours when its application_id is storeApplicationId, its user_version is
//   storeFormatVersion and kv is a table keyed by `key` with one `value` column. A new or empty
//   file (id 0, no tables) becomes a fresh store.
// - Only a file that is positively not a store is moved aside. A file that is read-only or
//   unreadable is left untouched and the run goes on in memory.
// - A file cut short reads as valid to SQLite (missing pages read as empty), so the length is
//   checked against the page count in the header first, when nothing waits in the write-ahead log
//   (a log left by a crash is replayed by SQLite and the file's length means nothing until then).

#include "engine/core/Log.h"
#include "engine/services/DateTime.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

constexpr int storeApplicationId = 0x5449424C; // "TIBL"
constexpr int storeFormatVersion = 1;

enum class FileState { Fresh, Valid, NotAStore, Unusable };

struct Check {
    FileState state;
    std::string reason;
};

bool isCorruption(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// The single value a pragma or query answers, as an integer or a text; rc reports the failure.
template <class T>
std::optional<T> query(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<T> result;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if constexpr (std::is_same_v<T, std::string>) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                result = text ? text : "";
            } else {
                result = sqlite3_column_int64(statement, 0);
            }
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            result = T{};
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

Check failure(sqlite3* db, int rc) {
    return {isCorruption(rc) ? FileState::NotAStore : FileState::Unusable, sqlite3_errmsg(db)};
}

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// The file's length against its header's page count: "" when they agree or the header gives no
// count, else what is wrong.
std::string lengthProblem(const std::filesystem::path& file) {
    std::error_code error;
    const auto walSize = std::filesystem::file_size(file.string() + "-wal", error);
    if (!error && walSize > 0) return {};
    const auto size = std::filesystem::file_size(file, error);
    if (error || size < 100) return {};
    std::array<unsigned char, 100> header{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {};
    if (std::memcmp(header.data(), "SQLite format 3", 16) != 0) return {};
    const std::uint32_t pageSizeField = bigEndian(&header[16], 2);
    const std::uint64_t pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    const std::uint32_t pages = bigEndian(&header[28], 4);
    // The count is only valid when the change counter matches its version-valid-for number.
    const bool countValid = pages != 0 && bigEndian(&header[24], 4) == bigEndian(&header[92], 4);
    if (!countValid || pageSize < 512 || size == pages * pageSize) return {};
    return "the file is " + std::to_string(size) + " bytes long but its header gives " +
           std::to_string(pages) + " pages of " + std::to_string(pageSize) + " bytes";
}

// kv must be a table keyed by `key` with one more column, `value`.
std::string shapeProblem(sqlite3* db, int& rc) {
    auto type = query<std::string>(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'", rc);
    if (!type) return std::string("cannot read the schema: ") + sqlite3_errmsg(db);
    if (type->empty()) return "no key-value table";
    if (*type != "table") return "kv is a " + *type + ", not a table";
    auto columns = query<std::string>(db,
                                      "SELECT group_concat(name || ':' || pk, ',') FROM (SELECT * FROM "
                                      "pragma_table_info('kv') ORDER BY cid)",
                                      rc);
    if (!columns) return std::string("cannot read the key-value table: ") + sqlite3_errmsg(db);
    if (*columns != "key:1,value:0") return "the key-value table has the wrong columns (" + *columns + ")";
    return {};
}

// Decides whether an open file is a store of ours, an empty file to initialise, or neither.
Check checkFile(sqlite3* db, const std::filesystem::path& file) {
    if (std::string problem = lengthProblem(file); !problem.empty()) return {FileState::NotAStore, problem};
    int rc = SQLITE_OK;
    auto applicationId = query<sqlite3_int64>(db, "PRAGMA application_id", rc);
    if (!applicationId) return failure(db, rc);
    auto tables = query<sqlite3_int64>(db, "SELECT count(*) FROM sqlite_schema", rc);
    if (!tables) return failure(db, rc);
    if (*applicationId == 0 && *tables == 0) return {FileState::Fresh, {}};
    if (*applicationId != storeApplicationId)
        return {FileState::NotAStore,
                "an SQLite file of another application (id " + std::to_string(*applicationId) + ")"};
    auto version = query<sqlite3_int64>(db, "PRAGMA user_version", rc);
    if (!version) return failure(db, rc);
    if (*version != storeFormatVersion)
        return {FileState::NotAStore, "unknown format version " + std::to_string(*version)};
    if (std::string problem = shapeProblem(db, rc); !problem.empty())
        return {rc == SQLITE_OK || isCorruption(rc) ? FileState::NotAStore : FileState::Unusable, problem};
    auto verdict = query<std::string>(db, "PRAGMA integrity_check(1)", rc);
    if (!verdict || verdict->empty()) return failure(db, rc);
    if (*verdict == "ok") return {FileState::Valid, {}};
    return {FileState::NotAStore, "integrity check failed: " + *verdict};
}

bool createSchema(sqlite3* db) {
    return execSql(db, "BEGIN;"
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

} // namespace

bool execSql(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
    log("STORE: '", sql, "' failed: ", error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

std::unique_ptr<StoreLock> StoreLock::take(const std::filesystem::path& storeFile, Outcome& outcome) {
    const std::string lockFile = storeFile.string() + ".lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("STORE: cannot open ", storeFile.string(), ": its lock file cannot be made (",
            std::strerror(errno), ")");
        outcome = Outcome::Failed;
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        outcome = error == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
        if (outcome == Outcome::Failed) log("STORE: cannot lock ", lockFile, ": ", std::strerror(error));
        return nullptr;
    }
    outcome = Outcome::Taken;
    return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() {
    ::close(fd_); // closing the only descriptor drops the lock
}

sqlite3* openValidStore(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = openConnection(file);
        if (!db) return nullptr;
        Check check = checkFile(db, file);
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

} // namespace engine
