// Every screen of the game rendered from the real scene, reached the way a player reaches it, in
// English and in German. The pictures go to $TIBBLE_SCREENS_DIR when it is set (docs/screens is
// made that way), else to a temporary folder; each must be a real picture of the screen.

#include "engine/render/Image.h"
#include "game/levels/framework/ScenarioMain.h"
#include "tests/game/scene/MainScene.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace game::test {
namespace {

namespace fs = std::filesystem;

fs::path screensDir() {
    if (const char* dir = std::getenv("TIBBLE_SCREENS_DIR"); dir && *dir) return dir;
    return fs::temp_directory_path() / "tibble-screens";
}

struct Language {
    const char* name;
    const char* suffix;
};

class Screens : public MainScene, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override { ASSERT_TRUE(h.services().localisation().setCurrentLanguage(GetParam().name)); }

    // Renders the screen and checks that the picture holds a screen, not a blank frame.
    void shoot(const std::string& screen) {
        fs::create_directories(screensDir());
        const fs::path file = screensDir() / (screen + "-" + GetParam().suffix + ".png");
        ASSERT_TRUE(h.screenshot(file.string())) << file;
        engine::Image picture;
        ASSERT_TRUE(engine::loadImage(file.string(), picture)) << file;
        EXPECT_EQ(picture.width, 1920);
        EXPECT_EQ(picture.height, 1080);
        EXPECT_GT(distinctColours(picture), 200u) << file << " looks empty";
    }

    static size_t distinctColours(const engine::Image& picture) {
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4 * 7) {
            const uint8_t* p = &picture.rgba[i];
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
        return colours.size();
    }

    // Play on a fresh store goes straight into the first level.
    void playFirstLevel() {
        load();
        tapBound("OnpLayClicked");
        h.seconds(1);
    }
};

TEST_P(Screens, Title) {
    load();
    h.seconds(1);
    shoot("title");
}

TEST_P(Screens, LevelWithItsGoal) {
    playFirstLevel();
    ASSERT_TRUE(shown("LevelUI/scenarioGoal"));
    shoot("level-goal");
}

TEST_P(Screens, ListAtTheStart) {
    playFirstLevel();
    tapBound("OnBackBtn");
    h.seconds(1);
    ASSERT_TRUE(shown("ScenariosList"));
    shoot("list-progress-0");
}

TEST_P(Screens, ListWithTwentyPassed) {
    h.store().setInt("progressIndex", 20);
    load();
    tapBound("OnpLayClicked");
    h.seconds(1);
    ASSERT_TRUE(shown("ScenariosList"));
    shoot("list-progress-20");
}

TEST_P(Screens, PassedWithTheTitleBar) {
    h.store().setInt("titleProgressIndex", 3);
    playFirstLevel();
    engine::SceneObject* level = manager().currentScenario.get();
    ASSERT_NE(level, nullptr);
    auto* base = level->getComponent<ScenarioMain>();
    ASSERT_NE(base, nullptr);
    base->CaseCompleted();
    h.seconds(3.4f);  // the check mark, then two seconds of the passed screen: confetti in the air, the bar grown
    ASSERT_TRUE(shown("PassedScreen/titleProgress"));
    shoot("passed");
}

TEST_P(Screens, TransitionMidWay) {
    h.store().setInt("progressIndex", 20);
    load();
    h.seconds(1);
    tapBound("OnpLayClicked");
    h.frames(4);  // the list under the fade, half way
    ASSERT_TRUE(shown("ScreenFade/cover"));
    shoot("transition-mid-way");
}

TEST_P(Screens, NextLevelWithoutThePassedScreensEffects) {
    playFirstLevel();
    manager().currentScenario->getComponent<ScenarioMain>()->CaseCompleted();
    h.seconds(2.5f);
    tapBound("GoToNextScenario");
    h.seconds(1);
    ASSERT_EQ(manager().currentScenarioOrderIndex, 1);
    shoot("next-level");
}

TEST_P(Screens, KeyShopWhileItsAdvertLoads) {
    load();
    tapBound("ShowGameShop");
    h.frames(10);
    ASSERT_TRUE(shown("GameShop/panel/itemAD/loading"));
    shoot("key-shop-loading");
}

TEST_P(Screens, KeyShopWithTheAdvert) {
    load();
    h.seconds(2);  // the advertising service has loaded a rewarded advert by now
    tapBound("ShowGameShop");
    h.seconds(1);
    ASSERT_TRUE(shown("GameShop/panel/itemAD"));
    shoot("key-shop");
}

TEST_P(Screens, DailyBonus) {
    h.store().setInt("DailyProgress", 3);
    load();
    manager().OpenDailyBonus();
    h.seconds(1);
    ASSERT_TRUE(shown("DailyBonus"));
    shoot("daily-bonus");
}

TEST_P(Screens, DailyBonusKeysFlyingToTheCounter) {
    h.store().setInt("DailyProgress", 3);
    load();
    manager().OpenDailyBonus();
    h.frames(2);
    tapBound("OnClaim");
    h.seconds(1.3f);
    shoot("daily-bonus-claim");
}

TEST_P(Screens, Settings) {
    load();
    tapBound("OnSetting");
    h.seconds(1);
    ASSERT_TRUE(shown("SettingPopup"));
    shoot("settings");
}

TEST_P(Screens, Languages) {
    load();
    tapBound("OnSetting");
    h.frames(2);
    tapBound("OnLangs");
    h.seconds(1);
    ASSERT_TRUE(shown("Languages"));
    shoot("languages");
}

INSTANTIATE_TEST_SUITE_P(InTwoLanguages, Screens,
                         ::testing::Values(Language{"English", "en"}, Language{"German", "de"}),
                         [](const auto& language) { return std::string(language.param.name); });

// The goal panel in the five other languages (the popups of every language are on the sheets of
// Popups_test).
class GoalInEveryLanguage : public Screens {};

TEST_P(GoalInEveryLanguage, LevelWithItsGoal) {
    playFirstLevel();
    ASSERT_TRUE(shown("LevelUI/scenarioGoal"));
    shoot("level-goal");
}

INSTANTIATE_TEST_SUITE_P(OtherLanguages, GoalInEveryLanguage,
                         ::testing::Values(Language{"French", "fr"}, Language{"Spanish", "es"},
                                           Language{"Portuguese", "pt"}, Language{"Russian", "ru"},
                                           Language{"Indonesian", "id"}),
                         [](const auto& language) { return std::string(language.param.name); });

}  // namespace
}  // namespace game::test
