// The player store: fresh defaults, the keys and encodings of the save, and the daily bonus time.

#include "engine/services/DateTimeText.h"
#include "engine/services/MemoryStore.h"
#include "game/shared/Player.h"
#include "tests/engine/services/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Gives each test an empty in-memory store with a player reading and writing through it. The tests
// cross that boundary in both directions: they write through the player and read the raw key, or
// plant a raw value and read it through the player, so the save format is pinned as well as the
// behaviour. The daily bonus tests also set the time zone, since the stored moment is read back as
// local time. The last test uses no store at all and builds its own player.
class PlayerTest : public ::testing::Test {
protected:
    // Must stay above the player, which takes its address: members are built in the order they are
    // declared and destroyed in reverse.
    engine::MemoryStore store;
    Player player{&store};
};

TEST_F(PlayerTest, FreshStoreReadsAsANewGame) {
    EXPECT_EQ(player.getKeys(), 50);
    EXPECT_EQ(player.getProgressIndex(), 0);
    EXPECT_EQ(player.getTitle(), 0);
    // Title progress starts at 1, not 0, as the daily progress below does; it is the count the
    // next new pass will show.
    EXPECT_EQ(player.getTitleProgress(), 1);
    EXPECT_TRUE(player.getSoundOn());
    EXPECT_TRUE(player.getMusicOn());
    EXPECT_FALSE(player.getRateUsShown());
    EXPECT_EQ(player.GetDailyProgress(), 1);
    EXPECT_EQ(player.DailyBonusGetLastTime(), DateTime::minValue());
    EXPECT_EQ(player.getItemState("RoomItem0"), 0);
}

TEST_F(PlayerTest, WritesLandUnderTheSaveFormatKeys) {
    struct Case {
        const char* what;
        std::function<void(const Player&)> write;
        const char* key;
        int stored;
    };
    // Two rows pin a correction made on writing: -5 keys are stored as 0, and day 6 is stored as
    // day 1. All rows share one store, so the negative row also proves that it replaced the 12
    // written just before.
    const Case cases[] = {
        {"keys", [](const Player& p) { p.setKeys(12); }, "keyCount", 12},
        {"negative keys", [](const Player& p) { p.setKeys(-5); }, "keyCount", 0},
        {"title", [](const Player& p) { p.setTitle(2); }, "titleIndex", 2},
        {"title progress", [](const Player& p) { p.setTitleProgress(7); }, "titleProgressIndex", 7},
        {"sound off", [](const Player& p) { p.setSoundOn(false); }, "sound_on", 0},
        {"music on", [](const Player& p) { p.setMusicOn(true); }, "music_on", 1},
        {"review offered", [](const Player& p) { p.setRateUsShown(); }, "RateUsShown", 1},
        {"day 5", [](const Player& p) { p.SetDailyProgress(5); }, "DailyProgress", 5},
        {"day 6 wraps", [](const Player& p) { p.SetDailyProgress(6); }, "DailyProgress", 1},
        {"room item", [](const Player& p) { p.setItemState("RoomItem3", 2); }, "RoomItem3", 2},
    };
    for (const Case& c : cases) {
        c.write(player);
        // The fallback of -99 is a value no row expects, so a write that never reached its key
        // cannot pass for a stored 0.
        EXPECT_EQ(store.getInt(c.key, -99), c.stored) << c.what;
    }
}

TEST_F(PlayerTest, SwitchesAndTheReviewMarkReadAsStored) {
    // Any non-zero number reads as on, so 7 serves as well as the 1 that the setter writes.
    store.setInt("sound_on", 7);
    store.setInt("music_on", 0);
    store.setInt("RateUsShown", 0);
    EXPECT_TRUE(player.getSoundOn());
    EXPECT_FALSE(player.getMusicOn());
    EXPECT_TRUE(player.getRateUsShown()) << "only the presence of the key counts";
}

TEST_F(PlayerTest, ProgressGrowsOnlyFromTheWaitingScenario) {
    store.setInt("progressIndex", 3);
    // The argument is the scenario passed, and the index moves only when the two are equal. With 3
    // stored, 2 is refused, 3 gives 4, and a second 3 is then refused because 4 is waiting.
    EXPECT_FALSE(player.incrementProgressIndex(2));
    EXPECT_EQ(player.getProgressIndex(), 3);
    EXPECT_TRUE(player.incrementProgressIndex(3));
    EXPECT_EQ(player.getProgressIndex(), 4);
    EXPECT_FALSE(player.incrementProgressIndex(3)) << "a replay of the scenario just passed";
    EXPECT_EQ(player.getProgressIndex(), 4);
}

TEST_F(PlayerTest, DailyBonusTimeKeepsItsMomentAcrossATimeZoneChange) {
    // POSIX zone names count westwards, so EET-2 is two hours ahead of UTC and 10:12:31 local is
    // 08:12:31 UTC.
    engine::test::TimeZoneGuard zone("EET-2");
    const DateTime opened = *DateTime::fromCivil(1994, 11, 15, 10, 12, 31, DateTimeKind::Local);
    player.DailyBonusSetTime(opened);
    // The local kind with the UTC ticks: the documented text of this moment.
    EXPECT_EQ(store.getString("DBT"), "-8594167197344775808");
    EXPECT_EQ(player.DailyBonusGetLastTime(), opened);
    const DateTime openedUtc = opened.toUniversalTime();

    // EST5 is five hours behind UTC, so the same 08:12:31 UTC reads as 03:12:31 on the wall. Had
    // the local clock time been saved instead of the moment, the hour would still be 10.
    engine::test::TimeZoneGuard::set("EST5");
    const DateTime later = player.DailyBonusGetLastTime();
    EXPECT_EQ(later.kind(), DateTimeKind::Local);
    EXPECT_EQ(later.hour(), 3) << "the wall clock follows the new zone";
    EXPECT_EQ(later.toUniversalTime(), openedUtc) << "the moment stays the same";
}

TEST_F(PlayerTest, DailyBonusTimeReadsWrittenDatesAndNothingElse) {
    // In this zone local and UTC clocks agree, so one expected value serves all the readable forms
    // below.
    engine::test::TimeZoneGuard zone("UTC");
    const DateTime utc = *DateTime::fromCivil(1994, 11, 15, 8, 12, 31, DateTimeKind::Utc);
    struct Case {
        std::string text;
        DateTime expected;
    };
    // A number must fill the whole text and fit its range: 12abc is not read as 12, and the long
    // run of digits exceeds 64 bits. Both give the minimum date, the same answer as a store
    // without the key.
    const Case cases[] = {
        {"5240890857937387904", utc},  // the binary form of a UTC value
        {"Tue, 15 Nov 1994 08:12:31 GMT", utc},
        {"1994-11-15T08:12:31Z", utc},
        {"0", DateTime::minValue()},
        {"letters", DateTime::minValue()},
        {"", DateTime::minValue()},
        {"12abc", DateTime::minValue()},
        {"99999999999999999999999", DateTime::minValue()},
    };
    for (const Case& c : cases) {
        store.setString("DBT", c.text);
        EXPECT_EQ(player.DailyBonusGetLastTime(), c.expected) << '"' << c.text << '"';
    }
}

TEST(PlayerWithoutStore, ReadsDefaultsAndDropsWrites) {
    const Player player(static_cast<engine::KeyValueStore*>(nullptr));
    // Without a store the write has nowhere to go. The later read of 50, not 3, shows that the
    // player keeps no value of its own.
    player.setKeys(3);
    player.DailyBonusSetTime(DateTime::utcNow());
    EXPECT_EQ(player.getKeys(), 50);
    EXPECT_EQ(player.DailyBonusGetLastTime(), DateTime::minValue());
}

}  // namespace
}  // namespace game
