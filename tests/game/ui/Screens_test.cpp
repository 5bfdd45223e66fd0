// What lies over the game, drawn over the real scene: the settings and language popups, the advert
// screen (reached through the key shop's video entry) and the rating dialog, in English and German.
// Each check reads the frame back; with TIBBLE_SCREENS_DIR set, the advert screen and the dialog are
// also written there (docs/screens; the scene tests write the popups' pictures).

#include "engine/overlays/SystemOverlays.h"
#include "tests/game/scene/MainScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

struct Language {
    const char* name;
    const char* suffix;
};

struct Pixel {
    int r = 0, g = 0, b = 0;
    [[nodiscard]] int brightness() const { return r + g + b; }
};

class OverlayScreens : public MainScene, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.services().localisation().setCurrentLanguage(GetParam().name));
        load();
        overlays = engine::attachOverlays(h.engine(), h.services());
        h.seconds(2.0f);  // the advertising SDK is ready and both adverts have loaded
        gameCorner = pixel(20, 20);
    }
    void TearDown() override {
        overlays.reset();
        MainScene::TearDown();
    }

    // The pixel at (x, y) from the top left of the frame drawn now.
    Pixel pixel(int x, int y) {
        h.engine().renderer().render(h.scene());
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(h.platform().device().readPixels(rgba));
        const size_t at = (static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)) * 4;
        if (rgba.size() < at + 4) return {};
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }
    void save(const std::string& name) {
        const char* folder = std::getenv("TIBBLE_SCREENS_DIR");
        if (!folder || !*folder) return;
        EXPECT_TRUE(h.screenshot(std::string(folder) + "/" + name + "-" + GetParam().suffix + ".png"));
    }

    std::shared_ptr<engine::SystemOverlays> overlays;
    Pixel gameCorner;
};

TEST_P(OverlayScreens, TheSettingsPopupDimsTheGameAndTheLanguagePopupTakesItsPlace) {
    tapBound("OnSetting");
    ASSERT_NE(h.find("SettingPopup"), nullptr);
    const Pixel dimmed = pixel(20, 20);
    EXPECT_LT(dimmed.brightness(), gameCorner.brightness() * 3 / 4) << "the popup's shroud dims the room";
    EXPECT_GT(dimmed.brightness(), 0) << "and the room still shows through";
    EXPECT_GT(pixel(960, 990).brightness(), 650) << "a light panel (its upper edge, beside the banner)";

    tapBound("OnLangs");
    ASSERT_NE(h.find("Languages"), nullptr);
    h.frames(1);
    const Pixel underLanguages = pixel(20, 20);
    EXPECT_LT(underLanguages.brightness(), gameCorner.brightness() * 3 / 4) << "the language popup dims the room";
    EXPECT_GT(underLanguages.brightness(), dimmed.brightness())
        << "one popup at a time: the settings' shroud steps aside with them, the room is not dimmed twice";
}

TEST_P(OverlayScreens, TheAdvertScreenCoversTheWholeGame) {
    tapBound("ShowGameShop");
    tapBound("UserChoseToWatchAd");
    h.seconds(3.0f);
    ASSERT_TRUE(h.services().adverts().screen().visible());
    const Pixel corner = pixel(5, 5);
    EXPECT_NEAR(corner.r, 43, 3);  // the advert's own backdrop, nothing of the room
    EXPECT_NEAR(corner.g, 28, 3);
    EXPECT_NEAR(corner.b, 69, 3);
    save("advert");
}

TEST_P(OverlayScreens, TheRatingDialogDimsTheGame) {
    engine::ReviewService& review = h.services().review();
    review.requestReviewInfo([&review](const engine::ReviewInfoResult& info) {
        if (info.ok()) review.launchReviewFlow(*info.info, [](const engine::ReviewFlowResult&) {});
    });
    h.frames(2);
    ASSERT_TRUE(review.dialog().visible());
    h.tapScreen(engine::ReviewOverlay::layout({1920, 1080}).stars[3]);
    EXPECT_EQ(review.dialog().stars(), 4);
    const Pixel corner = pixel(20, 20);
    EXPECT_LT(corner.brightness(), gameCorner.brightness() / 2);
    EXPECT_GT(corner.brightness(), 0);
    save("review");
}

INSTANTIATE_TEST_SUITE_P(Languages, OverlayScreens,
                         ::testing::Values(Language{"English", "en"}, Language{"German", "de"}),
                         [](const ::testing::TestParamInfo<Language>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace game::test
