/*
 * Puts the advert screen and the rating dialog in front of a full-screen game button and checks
 * who receives each touch. Taps go to positions taken from the overlays' own layouts for a 1920 x
 * 1080 screen. The outcome is read from the count of taps the game button heard, the touches the
 * scene's input reports and the state of the overlay. Tests that show an advert first wait for it
 * to load, and most run a frame after asking for it before they touch the screen.
 */
#include "engine/overlays/SystemOverlays.h"

#include "engine/input/Input.h"
#include "engine/services/ReviewService.h"
#include "tests/game/services/AdvertScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace game::test {
namespace {

// The overlays in front of a game button: the advert screen (through the advert manager) and the
// rating dialog (through the review service, as the game's review routine drives it).
class SystemOverlaysTest : public AdvertSceneTest {
protected:
    engine::ReviewService& review() { return h.services().review(); }
    engine::ReviewOverlay::Layout dialog() { return engine::ReviewOverlay::layout({1920, 1080}); }
    // Asks the scene for its input, as opposed to the engine's: the last test shows that the scene
    // gets the engine's input back once the overlays are gone.
    [[nodiscard]] int gameTouches() { return h.scene().system<engine::Input>()->touchCount(); }

    // Opens the rating dialog; `result` is filled once it closes.
    void openDialog() {
        // The flow needs the info from the first request, so it is launched inside that callback.
        // The result stays empty until the dialog closes, which lets tests tell "not closed yet"
        // from "closed with no stars".
        review().requestReviewInfo([this](const engine::ReviewInfoResult& info) {
            ASSERT_TRUE(info.ok()) << info.error;
            review().launchReviewFlow(*info.info, [this](const engine::ReviewFlowResult& r) { result = r; });
        });
        h.frames(2);
        ASSERT_TRUE(review().dialog().visible());
    }
    // Stars count from 1 here and from 0 in the layout, so tapStar(4) taps stars[3].
    void tapStar(int n) { h.tapScreen(dialog().stars[static_cast<size_t>(n - 1)]); }

    std::optional<engine::ReviewFlowResult> result;
};

// The tap count tells the story: 1 before the advert, still 1 after two touches on it, 2 once it
// has closed.
TEST_F(SystemOverlaysTest, TheAdvertScreenTakesEveryTouchAndGivesThemBackWhenClosed) {
    untilLoaded();
    h.tapScreen({300, 300});
    EXPECT_EQ(gameTaps, 1) << "the game's button hears taps while no advert is shown";

    adverts->UserChoseToWatchAd();
    h.frames(1);
    h.downScreen({300, 300});
    EXPECT_EQ(gameTouches(), 0) << "the game sees no finger while the advert is in front";
    h.up();
    tapClose();
    EXPECT_EQ(gameTaps, 1) << "neither the tap beside the card nor the close button reached the game";
    h.frames(2);
    EXPECT_FALSE(screen().visible());
    h.tapScreen({300, 300});
    EXPECT_EQ(gameTaps, 2);
}

TEST_F(SystemOverlaysTest, AFingerHeldAcrossTheAdvertNeverReachesTheGameAsATap) {
    untilLoaded();
    h.downScreen({300, 300});
    adverts->UserChoseToWatchAd();  // the advert comes up under a held finger
    h.frames(2);
    h.up();
    h.frames(1);
    EXPECT_EQ(gameTaps, 0) << "the press was taken away, not released onto the button";
    EXPECT_TRUE(screen().visible()) << "a touch that began before the advert does not press its buttons";

    // The advert closes on the release, but the same release must not fall through to the game.
    // The shield therefore outlasts the advert screen and is gone after the next frame.
    h.downScreen(layout().closeButton.center());
    h.up();  // closed now; this finger belongs to the advert until it lifts
    EXPECT_FALSE(screen().visible());
    EXPECT_EQ(gameTouches(), 0) << "the release that closed the advert is not the game's";
    h.frames(1);
    EXPECT_FALSE(overlays->shielding());
}

TEST_F(SystemOverlaysTest, APressThatSlidesOffTheCloseButtonDoesNotClose) {
    untilLoaded();
    adverts->UserChoseToWatchAd();
    h.frames(1);
    h.downScreen(layout().closeButton.center());
    // The release decides, not the press: lifting the finger away from the button leaves the
    // advert open.
    h.moveScreen({960, 100});
    h.up();
    EXPECT_TRUE(screen().visible());
}

TEST_F(SystemOverlaysTest, TheRatingDialogTakesStarsAndNeedsOneToSubmit) {
    openDialog();
    h.tapScreen(dialog().submit.center());
    EXPECT_TRUE(review().dialog().visible()) << "submit needs a rating";
    // A later star replaces the earlier one, so 2 and then 4 gives a rating of 4, not a sum or the
    // first choice.
    tapStar(2);
    tapStar(4);
    EXPECT_EQ(review().dialog().stars(), 4);
    h.tapScreen(dialog().submit.center());
    h.frames(2);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->shown);
    EXPECT_EQ(result->stars, 4);
    EXPECT_EQ(gameTaps, 0) << "the dialog's taps are not the game's";
}

TEST_F(SystemOverlaysTest, NotNowClosesTheDialogWithoutARating) {
    openDialog();
    // A star is picked first to show that it is dropped: the result still arrives, with 0 stars.
    tapStar(5);
    h.tapScreen(dialog().notNow.center());
    h.frames(2);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->stars, 0);
    EXPECT_FALSE(review().dialog().visible());
    h.tapScreen({200, 200});
    EXPECT_EQ(gameTaps, 1) << "touches are the game's again";
}

TEST_F(SystemOverlaysTest, TheAdvertScreenLiesOverTheDialogAndTakesTheTouchesFirst) {
    untilLoaded();
    openDialog();
    adverts->UserChoseToWatchAd();
    h.frames(1);
    // The same tap is made twice. Under the advert it leaves the rating at 0; after the advert
    // closes it sets 3, which shows that the position was right the first time.
    tapStar(3);  // under the advert
    EXPECT_EQ(review().dialog().stars(), 0);
    tapClose();
    h.frames(1);
    tapStar(3);
    EXPECT_EQ(review().dialog().stars(), 3);
}

TEST_F(SystemOverlaysTest, DroppingTheOverlaysGivesTheSceneItsInputBack) {
    untilLoaded();
    adverts->UserChoseToWatchAd();
    h.frames(1);
    ASSERT_TRUE(overlays->shielding());
    // Dropped while the advert is still up and shielding, so the scene's input must be restored
    // without the advert being closed first.
    overlays.reset();
    EXPECT_EQ(h.scene().system<engine::Input>(), &h.engine().input());
    h.frames(1);  // the frame hook finds nothing to run
}

}  // namespace
}  // namespace game::test
