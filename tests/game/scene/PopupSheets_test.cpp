// Every popup and overlay of the game in each of its seven languages, one contact sheet a language:
// the key shop while its video loads and once it is ready, the settings, the languages, the daily
// bonus, the rating dialog, its thanks and the advert screen, each at half size. The sheets go to
// $TIBBLE_SCREENS_DIR/sheets when it is set (docs/screens is made that way), else to a temporary
// folder.

#include "engine/overlays/SystemOverlays.h"
#include "engine/render/Image.h"
#include "engine/services/Localisation.h"
#include "engine/services/ReviewService.h"
#include "game/services/AdManager.h"
#include "tests/game/scene/MainScene.h"

#include <cstdlib>
#include <filesystem>

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 2;
constexpr int kShrink = 2; // each frame at half size

fs::path sheetsDir() {
    if (const char* dir = std::getenv("TIBBLE_SCREENS_DIR"); dir && *dir) return fs::path(dir) / "sheets";
    return fs::temp_directory_path() / "tibble-screens" / "sheets";
}

class PopupSheet : public MainScene, public ::testing::WithParamInterface<std::string_view> {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.services().localisation().setCurrentLanguage(std::string(GetParam())));
        overlays = engine::attachOverlays(h.engine(), h.services());
    }
    void TearDown() override {
        MainScene::TearDown();
        overlays.reset();
    }

    // The frame as it is now, shrunk into the next cell of the sheet.
    void grab(const std::string& what) {
        const fs::path frame =
            fs::temp_directory_path() / ("tibble-sheet-frame-" + std::string(GetParam()) + ".png");
        ASSERT_TRUE(h.screenshot(frame.string())) << what;
        engine::Image picture;
        ASSERT_TRUE(engine::loadImage(frame.string(), picture)) << what;
        fs::remove(frame);
        frames.push_back(shrink(picture));
    }
    static engine::Image shrink(const engine::Image& in) {
        engine::Image out{in.width / kShrink, in.height / kShrink, {}};
        out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < kShrink; ++dy)
                        for (int dx = 0; dx < kShrink; ++dx)
                            sum += in.rgba[(static_cast<size_t>(y * kShrink + dy) * in.width + x * kShrink +
                                            dx) *
                                               4 +
                                           c];
                    out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] =
                        static_cast<uint8_t>(sum / (kShrink * kShrink));
                }
        return out;
    }
    void writeSheet() {
        ASSERT_FALSE(frames.empty());
        const int w = frames[0].width, hgt = frames[0].height;
        const int rows = (static_cast<int>(frames.size()) + kColumns - 1) / kColumns;
        std::vector<uint8_t> sheet(static_cast<size_t>(w) * kColumns * hgt * rows * 4, 255);
        for (size_t i = 0; i < frames.size(); ++i) {
            const int left = static_cast<int>(i) % kColumns * w, top = static_cast<int>(i) / kColumns * hgt;
            for (int y = 0; y < hgt; ++y)
                std::copy_n(&frames[i].rgba[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4,
                            &sheet[(static_cast<size_t>(top + y) * w * kColumns + left) * 4]);
        }
        fs::create_directories(sheetsDir());
        const fs::path file = sheetsDir() / ("popups-" + std::string(GetParam()) + ".png");
        ASSERT_TRUE(engine::writePng(file.string(), w * kColumns, hgt * rows, sheet.data())) << file;
    }
    void script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(h.runScript(text, &error)) << error;
    }

    std::shared_ptr<engine::SystemOverlays> overlays;
    std::vector<engine::Image> frames;
};

TEST_P(PopupSheet, EveryPopupInTheLanguage) {
    h.store().setInt("DailyProgress", 3);
    load();
    tapBound("ShowGameShop"); // before the first rewarded advert has loaded
    h.frames(10);
    ASSERT_TRUE(shown("GameShop/panel/itemAD/loading"));
    grab("key shop, loading");
    h.seconds(2);
    ASSERT_TRUE(shown("GameShop/panel/itemAD/label"));
    grab("key shop");
    script("back\nwait 2\n");

    tapBound("OnSetting");
    h.seconds(0.5f);
    grab("settings");
    tapBound("OnLangs");
    h.seconds(0.5f);
    grab("languages");
    script("back\nwait 2\nback\nwait 2\n");

    manager().OpenDailyBonus();
    h.seconds(1);
    ASSERT_TRUE(shown("DailyBonus"));
    grab("daily bonus");
    script("back\nwait 2\n");

    engine::ReviewService& review = h.services().review();
    review.requestReviewInfo([&review](const engine::ReviewInfoResult& info) {
        if (info.ok()) review.launchReviewFlow(*info.info, [](const engine::ReviewFlowResult&) {});
    });
    h.seconds(0.5f);
    ASSERT_TRUE(review.dialog().visible());
    grab("rating dialog");
    h.tapScreen(engine::ReviewOverlay::layout({1920, 1080}).notNow.center());
    h.frames(2);

    manager().showRateUs(); // the game's own request, which thanks a rating
    h.seconds(0.5f);
    ASSERT_TRUE(review.dialog().visible());
    h.tapScreen(engine::ReviewOverlay::layout({1920, 1080}).stars[4]);
    h.tapScreen(engine::ReviewOverlay::layout({1920, 1080}).submit.center());
    h.seconds(0.5f);
    ASSERT_TRUE(shown("HUD/reviewThanks"));
    grab("rating thanks");

    AdManager::instance->UserChoseToWatchAd();
    h.seconds(2);
    ASSERT_TRUE(h.services().adverts().screen().visible());
    grab("advert");
    writeSheet();
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, PopupSheet, ::testing::ValuesIn(engine::kLanguages),
                         [](const auto& language) { return std::string(language.param); });

} // namespace
} // namespace game::test
