// The player store: fresh defaults, the keys and encodings of the save, and the daily bonus time.

#include "engine/services/DateTimeText.h"
#include "engine/services/MemoryStore.h"
#include "game/core/Player.h"
#include "tests/engine/services/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { Player::useStore(&store); }
    void TearDown() override { Player::useStore(nullptr); }
    engine::MemoryStore store;
};

TEST_F(PlayerTest, FreshStoreReadsAsANewGame) {
    EXPECT_EQ(Player::getKeys(), 50);
    EXPECT_EQ(Player::getProgressIndex(), 0);
    EXPECT_EQ(Player::getTitle(), 0);
    EXPECT_EQ(Player::getTitleProgress(), 1);
    EXPECT_TRUE(Player::getSoundOn());
    EXPECT_TRUE(Player::getMusicOn());
    EXPECT_FALSE(Player::getRateUsShown());
    EXPECT_EQ(Player::GetDailyProgress(), 1);
    EXPECT_EQ(Player::DailyBonusGetLastTime(), DateTime::minValue());
    EXPECT_EQ(Player::getItemState("RoomItem0"), 0);
}

TEST_F(PlayerTest, WritesLandUnderTheSaveFormatKeys) {
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* key;
        int stored;
    };
    const Case cases[] = {
        {"keys", [] { Player::setKeys(12); }, "keyCount", 12},
        {"negative keys", [] { Player::setKeys(-5); }, "keyCount", 0},
        {"title", [] { Player::setTitle(2); }, "titleIndex", 2},
        {"title progress", [] { Player::setTitleProgress(7); }, "titleProgressIndex", 7},
        {"sound off", [] { Player::setSoundOn(false); }, "sound_on", 0},
        {"music on", [] { Player::setMusicOn(true); }, "music_on", 1},
        {"review offered", [] { Player::setRateUsShown(); }, "RateUsShown", 1},
        {"day 5", [] { Player::SetDailyProgress(5); }, "DailyProgress", 5},
        {"day 6 wraps", [] { Player::SetDailyProgress(6); }, "DailyProgress", 1},
        {"room item", [] { Player::setItemState("RoomItem3", 2); }, "RoomItem3", 2},
    };
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(store.getInt(c.key, -99), c.stored) << c.what;
    }
}

TEST_F(PlayerTest, SwitchesAndTheReviewMarkReadAsStored) {
    store.setInt("sound_on", 7);
    store.setInt("music_on", 0);
    store.setInt("RateUsShown", 0);
    EXPECT_TRUE(Player::getSoundOn());
    EXPECT_FALSE(Player::getMusicOn());
    EXPECT_TRUE(Player::getRateUsShown()) << "only the presence of the key counts";
}

TEST_F(PlayerTest, ProgressGrowsOnlyFromTheWaitingScenario) {
    store.setInt("progressIndex", 3);
    EXPECT_FALSE(Player::incrementProgressIndex(2));
    EXPECT_EQ(Player::getProgressIndex(), 3);
    EXPECT_TRUE(Player::incrementProgressIndex(3));
    EXPECT_EQ(Player::getProgressIndex(), 4);
    EXPECT_FALSE(Player::incrementProgressIndex(3)) << "a replay of the scenario just passed";
    EXPECT_EQ(Player::getProgressIndex(), 4);
}

TEST_F(PlayerTest, DailyBonusTimeKeepsItsMomentAcrossATimeZoneChange) {
    engine::test::TimeZoneGuard zone("EET-2");
    const DateTime opened = *DateTime::fromCivil(1994, 11, 15, 10, 12, 31, DateTimeKind::Local);
    Player::DailyBonusSetTime(opened);
    // The local kind with the UTC ticks: the documented text of this moment.
    EXPECT_EQ(store.getString("DBT"), "-8594167197344775808");
    EXPECT_EQ(Player::DailyBonusGetLastTime(), opened);
    const DateTime openedUtc = opened.toUniversalTime();

    engine::test::TimeZoneGuard::set("EST5");
    const DateTime later = Player::DailyBonusGetLastTime();
    EXPECT_EQ(later.kind(), DateTimeKind::Local);
    EXPECT_EQ(later.hour(), 3) << "the wall clock follows the new zone";
    EXPECT_EQ(later.toUniversalTime(), openedUtc) << "the moment stays the same";
}

TEST_F(PlayerTest, DailyBonusTimeReadsWrittenDatesAndNothingElse) {
    engine::test::TimeZoneGuard zone("UTC");
    const DateTime utc = *DateTime::fromCivil(1994, 11, 15, 8, 12, 31, DateTimeKind::Utc);
    struct Case {
        std::string text;
        DateTime expected;
    };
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
        EXPECT_EQ(Player::DailyBonusGetLastTime(), c.expected) << '"' << c.text << '"';
    }
}

TEST(PlayerWithoutStore, ReadsDefaultsAndDropsWrites) {
    Player::useStore(nullptr);
    Player::setKeys(3);
    Player::DailyBonusSetTime(DateTime::utcNow());
    EXPECT_EQ(Player::getKeys(), 50);
    EXPECT_EQ(Player::DailyBonusGetLastTime(), DateTime::minValue());
}

}  // namespace
}  // namespace game
