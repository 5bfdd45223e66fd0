// The save under faults: a full disk, a second copy of the game, a kill in the middle of an event.
#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/SqliteStore.h"
#include "engine/services/StoreTransaction.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

class StoreFaultsTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::filesystem::path file = folder / storeFileName;
};

// Files may grow no further than they are now, as on a full disk; lifted again at the end of scope.
class FileSizeLimit {
public:
    // Lowers just the soft limit, because an unprivileged process could not raise a lowered hard
    // limit again. The limit applies to each file the whole process writes, so keep the scope
    // short.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// The limit is per file, so it is taken from the largest of the database and its two side files:
// sizes of 4096, 12000 and 32768 bytes give 32768. Existing bytes can still be rewritten up to
// that size.
std::uintmax_t largestStoreFile(const std::filesystem::path& file) {
    std::uintmax_t largest = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        // Passing an error code makes an absent side file a skipped entry instead of an exception.
        const auto size = std::filesystem::file_size(file.string() + suffix, error);
        if (!error) largest = std::max(largest, size);
    }
    return largest;
}

TEST_F(StoreFaultsTest, AFullDiskKeepsTheWritesForTheRunAndSavesThemWhenItCan) {
    LogCapture log;
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    // This write is made before the limit, so 3 is the value that the later 4 has to replace in
    // the file.
    store->setInt("progressIndex", 3);
    {
        FileSizeLimit full(largestStoreFile(file));
        const std::string big(1 << 20, 'x'); // more than any file may grow
        // The big text goes first, so the small writes after it arrive when saving has already
        // failed and must wait with it.
        store->setString("DBT", big);
        store->setInt("progressIndex", 4);
        store->setInt("keyCount", 80);
        store->deleteKey("gone");
        EXPECT_FALSE(store->saving());
        EXPECT_EQ(store->getInt("progressIndex"), 4) << "reads see what the game wrote";
        EXPECT_EQ(store->getString("DBT"), big);
        // Retrying under the same limit must fail without losing what is waiting.
        EXPECT_FALSE(store->retrySaving());
        const auto lines = log.lines();
        // Four writes and a failed retry have happened by now, yet they share a single complaint.
        EXPECT_EQ(std::count_if(
                      lines.begin(), lines.end(),
                      [&](const std::string& line) { return line.starts_with("STORE: cannot save to "); }),
                  1)
            << "logged once, not per write";
    }
    EXPECT_TRUE(store->retrySaving()) << "room again: everything waiting is saved";
    EXPECT_TRUE(log.contains("works again"));
    // Needed before the next line: an assignment opens the new store before it releases the old
    // one, and that open would be refused as a second copy.
    store.reset();
    store = SqliteStore::open(file);
    EXPECT_EQ(store->getInt("progressIndex"), 4);
    EXPECT_EQ(store->getInt("keyCount"), 80);
    EXPECT_EQ(store->getString("DBT").size(), std::size_t(1 << 20));
}

TEST_F(StoreFaultsTest, ClosingMakesALastAttemptToSave) {
    auto store = SqliteStore::open(file);
    {
        FileSizeLimit full(largestStoreFile(file));
        store->setString("big", std::string(1 << 20, 'y'));
        // If the big write had gone through, the rest of the test would prove nothing, so it stops
        // here.
        ASSERT_FALSE(store->saving());
    }
    // The limit is gone by now and nobody called retrySaving, so the text can reach the file only
    // through the closing store.
    store.reset();
    EXPECT_EQ(SqliteStore::open(file)->getString("big").size(), std::size_t(1 << 20));
}

// Under a file-size limit the kernel sends SIGXFSZ on the failing write; the store must see a
// failed write instead of the process ending.
TEST_F(StoreFaultsTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action for this signal ends the process. Restoring it before the store opens
        // leaves handling the signal to the store, and the fork keeps a death away from the test
        // runner.
        std::signal(SIGXFSZ, SIG_DFL);
        auto store = SqliteStore::open(file);
        FileSizeLimit full(largestStoreFile(file));
        store->setString("big", std::string(1 << 20, 'z'));
        ::_exit(store->saving() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // The child exits with 1 if the store still claims to be saving after the write that had to
    // fail.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(StoreFaultsTest, ASecondCopyOfTheGameIsKeptOffTheSave) {
    auto first = SqliteStore::open(file);
    ASSERT_NE(first, nullptr);
    first->setInt("keyCount", 20);
    LogCapture log;
    // Both copies live in one process, where ordinary POSIX record locks do not conflict, so the
    // refusal has to work within a process as well.
    EXPECT_EQ(SqliteStore::open(file), nullptr);
    EXPECT_TRUE(log.contains("STORE: " + file.string() + " is in use by another copy of the game"));

    auto second = openStoreFile(file);
    EXPECT_FALSE(second->saving()) << "the stand-in says it keeps nothing, so the player is told";
    // The number differs from the first copy's 20, so a write that slipped through would show in
    // the checks below.
    second->setInt("keyCount", 99);
    EXPECT_EQ(first->getInt("keyCount"), 20);
    first.reset();
    EXPECT_EQ(SqliteStore::open(file)->getInt("keyCount"), 20)
        << "nothing of the second copy reached the save";
}

TEST_F(StoreFaultsTest, AnotherProcessHoldingTheSaveIsSeen) {
    // The child reports through the pipe once it has tried to open the store; without that the
    // parent might open the file first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::open(file);
        char byte = store ? 1 : 0;
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has written. A byte of 1 means that it holds the save, and it then
    // sleeps until it is killed.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_EQ(SqliteStore::open(file), nullptr);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, so it is gone and the system has released its locks.
    EXPECT_NE(SqliteStore::open(file), nullptr) << "a killed copy leaves no lock behind";
    ::close(ready[0]);
    ::close(ready[1]);
}

// A transaction's writes reach the file together or not at all, also when the process dies.
TEST_F(StoreFaultsTest, AKillBeforeTheEndOfATransactionLeavesNoneOfItsWrites) {
    // Both rounds run the same child code and differ only in the commit, so that call alone
    // accounts for the different results.
    for (bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "killed after the commit" : "killed before the commit");
        // Gives the second round a fresh save; the first has nothing to remove, which is not an
        // error. The parent's store from the round before is closed by then.
        std::filesystem::remove(file);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SqliteStore::open(file);
            store->setInt("progressIndex", 1);
            StoreTransaction pass(*store);
            pass.setInt("progressIndex", 2);
            pass.setInt("titleProgressIndex", 3);
            // Inside the transaction its own 2 is visible, while the store still answers 1. A
            // wrong read exits normally, which the parent notices because it expects a death by
            // signal.
            if (pass.getInt("progressIndex") != 2 || store->getInt("progressIndex") != 1) ::_exit(1);
            if (committed) pass.commit();
            ::kill(::getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child saw the transaction's reads wrong";
        auto store = SqliteStore::open(file);
        EXPECT_EQ(store->getInt("progressIndex"), committed ? 2 : 1);
        // The fallback of -1 stands for a key that never reached the file.
        EXPECT_EQ(store->getInt("titleProgressIndex", -1), committed ? 3 : -1);
    }
}

} // namespace
} // namespace engine
