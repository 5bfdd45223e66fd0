// The SQLite store as the player's save: persistence, crash safety, recovery from bad files.
#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/SqliteStore.h"

#include <cctype>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string rather than an error.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, and the unnamed stream closes the file before the function returns,
// so the caller can open it at once.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file with a plain connection, as another program (or the sqlite3 tool) would.
void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed assertion leaves just this function, not its caller, so a test that relies on the
    // file must check for fatal failures itself.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so SQLite must free it; after success the pointer is still
    // null and freeing it does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Finds set-aside files by the start of their name, in no particular order. The prefix is spelled
// out here and must match the name the store gives them.
std::vector<std::filesystem::path> filesAside(const test::TempFolder& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with("save.db.corrupt-")) found.push_back(entry.path());
    return found;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Nothing exists at this path until a test creates it, so each test starts without a save.
    std::filesystem::path file = folder / storeFileName;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
    {
        // The inner scope closes the store before the file is opened again; a second open while
        // the first is alive would be refused.
        auto store = SqliteStore::open(file);
        ASSERT_NE(store, nullptr);
        store->setInt("keyCount", 80);
        store->setString("DBT", "-8585477037854775808");
        // A stored zero is a value like any other, so hasKey must still find it after reopening.
        store->setInt("RateUsShown", 0);
        store->setInt("gone", 1);
        store->deleteKey("gone");
    }
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    // The fallback differs from the stored number, so a lost key cannot pass for a saved one.
    EXPECT_EQ(store->getInt("keyCount", 50), 80);
    EXPECT_EQ(store->getString("DBT"), "-8585477037854775808");
    EXPECT_TRUE(store->hasKey("RateUsShown"));
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_TRUE(filesAside(folder).empty());
}

TEST_F(SqliteStoreTest, TheSaveReadsWithPlainSqlAsDocumented) {
    {
        auto store = SqliteStore::open(file);
        store->setInt("progressIndex", 7);
        store->setString("DBT", "5248650411236311040");
    }
    sqlite3* db = nullptr;
    // A read-only connection lets the test look at the save without changing it.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Asking for typeof shows that a text made of digits stays text in the file instead of turning
    // into an integer. The ordering makes the expected rows predictable.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value, typeof(value) FROM kv ORDER BY key", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        // Joins the columns into one line such as "progressIndex|7|integer|". SQLite owns the
        // returned text and may drop it at the next step, so it is copied straight away.
        for (int c = 0; c < 3; ++c)
            row += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))) + "|";
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    // The write-ahead log mode is recorded in the database file, so a plain connection sees it
    // too.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    // Statements must be finalised first, because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"DBT|5248650411236311040|text|", "progressIndex|7|integer|"}));
}

TEST_F(SqliteStoreTest, ManyWritesAreAllThereAfterReopening) {
    constexpr int count = 3000;
    {
        auto store = SqliteStore::open(file);
        // The 3000 writes go round 500 keys, so each key is overwritten five times and only its
        // last value may remain.
        for (int i = 0; i < count; ++i)
            store->setInt("RoomItem" + std::to_string(i % 500), i);
        for (int i = 0; i < 200; ++i)
            store->setString("text" + std::to_string(i), std::string(size_t(i), 'x'));
    }
    auto store = SqliteStore::open(file);
    // Key n was last written in the final round, when i was 2500 + n; RoomItem7 must therefore
    // hold 2507.
    for (int n = 0; n < 500; ++n)
        EXPECT_EQ(store->getInt("RoomItem" + std::to_string(n)), count - 500 + n);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(store->getString("text" + std::to_string(i)).size(), size_t(i));
}

TEST_F(SqliteStoreTest, AKilledProcessLosesNothingItWrote) {
    // The fork comes before any store is opened, because a SQLite connection must not be carried
    // across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::open(file);
        for (int i = 0; i < 300; ++i)
            store->setInt("k" + std::to_string(i), i * 7);
        store->setString("DBT", "written last");
        ::kill(::getpid(), SIGKILL);  // no destructor, no checkpoint, no close
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child really was killed and did not leave through the normal exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    // The fallback of -1 is not a multiple of 7, so a lost key cannot match.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(store->getInt("k" + std::to_string(i), -1), i * 7);
    EXPECT_EQ(store->getString("DBT"), "written last");
    EXPECT_TRUE(filesAside(folder).empty());
}

// One way to spoil the save. The name also becomes the test's name, so two cases must still differ
// once their punctuation and spaces turn into underscores.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// Names the case in test output.
void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

std::string randomBytes(size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(42);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = char(random() & 0xFF);
    return bytes;
}

// The bytes of a store of 400 texts, closed (so its log is folded back into the file).
std::string closedStoreOf400Keys(const std::filesystem::path& file) {
    {
        auto store = SqliteStore::open(file);
        // The values alone come to 120000 characters, which spreads the save over many pages and
        // leaves plenty to damage.
        for (int i = 0; i < 400; ++i)
            store->setString("key" + std::to_string(i), std::string(300, char('a' + i % 26)));
    }
    return readBytes(file);
}

// The cases run from plain junk to files that carry the right application id and fail on something
// deeper, so a check of the id alone would let several through.
const BadFile badFiles[] = {
    {"random bytes", [](const auto& f) { writeBytes(f, randomBytes(8192)); }},
    {"a short text", [](const auto& f) { writeBytes(f, "this is not a database\n"); }},
    {"another application's database",
     [](const auto& f) { runSql(f, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x');"); }},
    {"a newer format version",
     [](const auto& f) {
         // Table and id are in order here, which leaves the format number 9 as the reason to
         // refuse the file.
         runSql(f, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                   "PRAGMA application_id = 1414087244; PRAGMA user_version = 9;");
     }},
    {"our id without the table",
     [](const auto& f) {
         runSql(f, "CREATE TABLE t (a); PRAGMA application_id = 1414087244; PRAGMA user_version = 1;");
     }},
    {"our id with a key-value table without a primary key",
     [](const auto& f) {
         // Reading this table would work, but nothing in it stops two rows from having the same
         // key.
         runSql(f, "CREATE TABLE kv (key TEXT, value); INSERT INTO kv VALUES ('keyCount', 70);"
                   "PRAGMA application_id = 1414087244; PRAGMA user_version = 1;");
     }},
    {"our id with a key-value view",
     [](const auto& f) {
         // A view answers the same SELECT as the table would, but SQLite does not let plain writes
         // go through it.
         runSql(f, "CREATE VIEW kv AS SELECT 'keyCount' AS key, 70 AS value;"
                   "PRAGMA application_id = 1414087244; PRAGMA user_version = 1;");
     }},
    {"a save cut short by a few bytes",
     [](const auto& f) {
         std::string bytes = closedStoreOf400Keys(f);
         ASSERT_FALSE(std::filesystem::exists(f.string() + "-wal")) << "a closed store leaves no log";
         // Losing seven bytes leaves the last page incomplete while the start of the file still
         // looks right.
         writeBytes(f, bytes.substr(0, bytes.size() - 7));
     }},
    {"damaged pages",
     [](const auto& f) {
         std::string bytes = closedStoreOf400Keys(f);
         ASSERT_GT(bytes.size(), 8192u);
         // The first page holds the header with the id and format number, so it stays whole and
         // the damage shows only when the later pages are examined.
         for (size_t i = 4096; i < bytes.size(); i += 2)
             bytes[i] = char(0xA5);  // every page but the first
         writeBytes(f, bytes);
     }},
};

class SqliteStoreRecoveryTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteStoreRecoveryTest, ABadFileIsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    // Stops here if a helper's assertion failed while making the file, since that only ended the
    // helper.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The bytes must be read before the open, which moves the file away.
    std::string original = readBytes(file);
    // Capturing starts after the file is made, because some cases open a store of their own while
    // making it.
    LogCapture log;

    auto store = SqliteStore::open(file);

    ASSERT_NE(store, nullptr) << "a bad file must not leave the game without a persistent store";
    // The cut and the damaged saves did contain key0, so finding it would mean that old data had
    // been carried over.
    EXPECT_FALSE(store->hasKey("key0"));
    EXPECT_TRUE(log.contains("STORE: " + file.string() + " is not a valid store ("));
    auto aside = filesAside(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), original) << "the bad file is kept as it was";
    store->setInt("keyCount", 12);
    // Closes the fresh store so that the next open is not refused. That open must accept the file
    // as it is and set nothing more aside.
    store.reset();
    EXPECT_EQ(SqliteStore::open(file)->getInt("keyCount"), 12);
    EXPECT_EQ(filesAside(folder).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SqliteStoreRecoveryTest, ::testing::ValuesIn(badFiles),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "damaged pages" becomes "damaged_pages".
                             std::string name = param.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(SqliteStoreTest, EveryBadFileGetsItsOwnNameAside) {
    for (int round = 0; round < 3; ++round) {
        // Overwrites the fresh store that the round before left behind. The rounds follow each
        // other quickly, so names taken from a clock in whole seconds could collide.
        writeBytes(file, "not a database, round " + std::to_string(round));
        ASSERT_NE(SqliteStore::open(file), nullptr);
    }
    EXPECT_EQ(filesAside(folder).size(), 3u);
}

TEST_F(SqliteStoreTest, AnEmptyFileBecomesAStoreInPlace) {
    // SQLite treats a file of zero length as an empty database, so there is nothing to rescue.
    writeBytes(file, "");
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    store->setInt("keyCount", 1);
    EXPECT_TRUE(filesAside(folder).empty());
}

TEST_F(SqliteStoreTest, AFileThatCannotBeOpenedFallsBackToMemory) {
    // Two different obstacles: a folder sitting where the file should be, and a file whose parent
    // folder does not exist.
    const std::filesystem::path unopenable[] = {folder.path(), folder / "missing-folder" / storeFileName};
    for (const auto& path : unopenable) {
        LogCapture log;
        // The direct open reports failure with null, while openStoreFile turns it into a store
        // that works in memory.
        EXPECT_EQ(SqliteStore::open(path), nullptr);
        auto store = openStoreFile(path);
        ASSERT_NE(store, nullptr);
        store->setInt("keyCount", 9);
        EXPECT_EQ(store->getInt("keyCount"), 9);
        EXPECT_TRUE(log.contains("STORE: cannot open " + path.string()) ||
                    log.contains("STORE: cannot use " + path.string()))
            << path;
        EXPECT_TRUE(log.contains("STORE: keeping the player's data in memory only"));
    }
    // Setting aside is meant for bad files; the folder found at the path must stay where it is.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
}  // namespace engine
