// The contract every key-value store keeps, run against each implementation.
#include "TestSupport.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/MemoryStore.h"
#include "engine/services/SqliteStore.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

struct StoreKind {
    const char* name;
    // A function rather than a ready store, so that each test opens its own in its own folder and
    // starts empty.
    std::function<std::unique_ptr<KeyValueStore>(const test::TempFolder&)> open;
};

// Names the case in test output.
void PrintTo(const StoreKind& c, std::ostream* out) {
    *out << c.name;
}

class KeyValueStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // The order of these two members matters. The folder must exist before the store's initializer
    // opens a file in it, and the store, destroyed first, lets go of that file before the folder
    // goes.
    test::TempFolder folder;
    std::unique_ptr<KeyValueStore> store = GetParam().open(folder);
};

// Without a default argument an absent key reads as 0 or as empty text, which is why hasKey() is
// needed to tell it from a stored 0 or "".
TEST_P(KeyValueStoreTest, AbsentKeyReadsAsTheDefault) {
    EXPECT_FALSE(store->hasKey("keyCount"));
    EXPECT_EQ(store->getInt("keyCount", 50), 50);
    EXPECT_EQ(store->getInt("keyCount"), 0);
    EXPECT_EQ(store->getString("DBT", "none"), "none");
    EXPECT_EQ(store->getString("DBT"), "");
}

TEST_P(KeyValueStoreTest, IntsRoundTrip) {
    for (int value : {0, 1, -1, 50, INT_MAX, INT_MIN}) {
        store->setInt("keyCount", value);
        EXPECT_TRUE(store->hasKey("keyCount"));
        // The default 7 is not among the written values, so a lost write cannot pass for a good
        // read. The two extremes cover the whole int range.
        EXPECT_EQ(store->getInt("keyCount", 7), value);
    }
}

// An empty text counts as present. The last text needs its explicit length of 3, because building
// it from the literal alone would stop at the zero byte and leave just "a". Quotes and non-ASCII
// bytes must come back unchanged too.
TEST_P(KeyValueStoreTest, TextsRoundTripByteForByte) {
    const std::string texts[] = {"",
                                 "-8585477037854775808",
                                 "Tibble the cat",
                                 "Привет, ¡hola!",
                                 "'); DROP TABLE kv; --",
                                 std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        store->setString("DBT", text);
        EXPECT_TRUE(store->hasKey("DBT"));
        EXPECT_EQ(store->getString("DBT", "default"), text);
    }
}

// Nothing is converted between types: the text "3" does not read as the number 3, nor the number
// as text.
TEST_P(KeyValueStoreTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    store->setInt("count", 3);
    store->setString("text", "3");
    EXPECT_EQ(store->getString("count", "d"), "d");
    EXPECT_EQ(store->getInt("text", -1), -1);
    store->setString("count", "now a text"); // a later write replaces the type too
    EXPECT_EQ(store->getInt("count", -1), -1);
    EXPECT_EQ(store->getString("count"), "now a text");
}

// The keys that differ only in case hold different numbers, so a store that folded case would
// overwrite the first and fail. The empty text is a key like the others.
TEST_P(KeyValueStoreTest, KeysAreCaseSensitiveAndAnyTextIsAKey) {
    store->setInt("RateUsShown", 1);
    store->setInt("rateusshown", 2);
    store->setInt("", 3);
    store->setInt("RoomItem 0 ' \" ?", 4);
    EXPECT_EQ(store->getInt("RateUsShown"), 1);
    EXPECT_EQ(store->getInt("rateusshown"), 2);
    EXPECT_EQ(store->getInt(""), 3);
    EXPECT_EQ(store->getInt("RoomItem 0 ' \" ?"), 4);
    EXPECT_FALSE(store->hasKey("RATEUSSHOWN"));
}

TEST_P(KeyValueStoreTest, DeletedKeysAreAbsent) {
    // The stored value is 0 and the later default is -1, so a key that survived deletion would
    // show. Deleting a key that was not written must do no harm.
    store->setInt("music_on", 0);
    store->deleteKey("music_on");
    store->deleteKey("never_written");
    EXPECT_FALSE(store->hasKey("music_on"));
    EXPECT_EQ(store->getInt("music_on", -1), -1);
}

TEST_P(KeyValueStoreTest, OneWriteOfSeveralEndsWithTheLastOfEachKey) {
    // Written beforehand, so that the deletion inside the batch has something to remove.
    store->setInt("gone", 1);
    // Entries take effect in order, and an empty value deletes its key. keyCount goes to 20 and
    // then 80, and the deletion of "gone" sits between the two writes to DBT without disturbing
    // them.
    const StoreWrite writes[] = {{"keyCount", 20},
                                 {"DBT", std::string("0")},
                                 {"keyCount", 80},
                                 {"gone", std::nullopt},
                                 {"DBT", std::string("-1")}};
    store->write(writes);
    EXPECT_EQ(store->getInt("keyCount"), 80);
    EXPECT_EQ(store->getString("DBT"), "-1");
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_TRUE(store->saving());
}

INSTANTIATE_TEST_SUITE_P(
    Implementations, KeyValueStoreTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const test::TempFolder&) -> std::unique_ptr<KeyValueStore> {
                                    return std::make_unique<MemoryStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const test::TempFolder& folder) -> std::unique_ptr<KeyValueStore> {
                                    // The database lies in the test's own scratch folder, so
                                    // nothing stored carries over to another test.
                                    return SqliteStore::open(folder / storeFileName);
                                }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace engine
