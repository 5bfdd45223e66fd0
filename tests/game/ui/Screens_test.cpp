// The screens that lie over the game, drawn over a small room: the settings and language popups,
// the advert screen and the rating dialog, in English and German. Each check reads the frame back;
// with TIBBLE_SCREENS_DIR set the frames are also written there as PNGs (docs/screens/).

#include "engine/platform/SystemOverlays.h"
#include "engine/services/Localisation.h"
#include "game/services/AdManager.h"
#include "tests/game/ui/PopupScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

struct Pixel {
    int r = 0, g = 0, b = 0;
    [[nodiscard]] int brightness() const { return r + g + b; }
};

class ScreensTest : public ::testing::TestWithParam<const char*>, public PopupScene {
protected:
    void SetUp() override {
        h.addCamera();
        const engine::LoadResult room = h.instantiateJson(R"({"name": "Room", "children": [
            {"name": "wall", "shape": {"shape": "rect", "size": [19.2, 10.8], "color": "#9fd3ea"}},
            {"name": "floor", "transform": {"position": [0, -4.2]},
             "shape": {"shape": "rect", "size": [19.2, 2.4], "color": "#d9a066"}},
            {"name": "cat", "transform": {"position": [-5, -2.2]},
             "sprite": {"picture": "cat_face", "size": [3, 3]}},
            {"name": "plant", "transform": {"position": [6, -2.4]},
             "sprite": {"picture": "potted_plant", "size": [2.4, 2.4]}},
            {"name": "sausage", "transform": {"position": [1, -2.9]},
             "sprite": {"picture": "sausage", "size": [1.6, 1.6]}}]})");
        ASSERT_TRUE(room.ok()) << room.error;
        ASSERT_TRUE(h.scene().system<engine::Localisation>()->setCurrentLanguage(GetParam()));
        h.frames(1);
        gameCorner = pixel(20, 20);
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
        if (!folder) return;
        EXPECT_TRUE(h.screenshot(std::string(folder) + "/" + name + "-" + GetParam() + ".png"));
    }

    Pixel gameCorner;
};

TEST_P(ScreensTest, TheSettingsAndLanguagePopupsDimTheGameUnderThem) {
    ASSERT_NE(openSettings(), nullptr);
    const Pixel dimmed = pixel(20, 20);
    EXPECT_LT(dimmed.brightness(), gameCorner.brightness() * 3 / 4) << "the popup's shroud dims the room";
    EXPECT_GT(dimmed.brightness(), 0) << "and the room still shows through";
    const Pixel panel = pixel(960, 990);  // the panel's upper edge, beside the banner
    EXPECT_GT(panel.brightness(), 650) << "a light panel";
    save("settings");

    tap("SettingPopup/panel/language/btnLanguage");
    h.frames(1);
    EXPECT_LT(pixel(20, 20).brightness(), dimmed.brightness())
        << "the language popup dims the settings further";
    save("languages");
}

TEST_P(ScreensTest, TheAdvertScreenCoversTheWholeGame) {
    ASSERT_TRUE(h.instantiateJson(R"({"name": "AdManager", "components": [{"type": "AdManager"}]})").ok());
    auto overlays = engine::attachOverlays(h.engine(), h.services());
    h.seconds(1.5f);
    AdManager::instance->UserChoseToWatchAd();
    h.seconds(3.0f);
    ASSERT_TRUE(h.services().adverts().screen().visible());
    const Pixel corner = pixel(5, 5);
    EXPECT_EQ(corner.r, 43);  // the advert's own backdrop, nothing of the room
    EXPECT_EQ(corner.g, 28);
    EXPECT_EQ(corner.b, 69);
    save("advert");
}

TEST_P(ScreensTest, TheRatingDialogDimsTheGame) {
    auto overlays = engine::attachOverlays(h.engine(), h.services());
    engine::ReviewService& review = h.services().review();
    review.requestReviewInfo([&review](const engine::ReviewInfoResult& info) {
        if (info.ok()) review.launchReviewFlow(*info.info, [](const engine::ReviewFlowResult&) {});
    });
    h.frames(2);
    ASSERT_TRUE(review.dialog().visible());
    const engine::ReviewOverlay::Layout l = engine::ReviewOverlay::layout({1920, 1080});
    h.tapScreen(l.stars[3]);
    EXPECT_EQ(review.dialog().stars(), 4);
    const Pixel corner = pixel(20, 20);
    EXPECT_LT(corner.brightness(), gameCorner.brightness() / 2);
    EXPECT_GT(corner.brightness(), 0);
    save("review");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensTest, ::testing::Values("English", "German"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

}  // namespace
}  // namespace game::test
