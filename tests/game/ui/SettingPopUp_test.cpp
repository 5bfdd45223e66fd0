/*
 * Taps the switches, links and buttons of the settings popup and checks what each changes: the
 * look shown, the player's stored choice, the sounds started and the pages opened. Most tests
 * share a fixture that opens the popup and then clears the audio record, so clicks() counts the
 * test's own taps. The last two build their scenes themselves, because they need stored values in
 * place before the sound manager starts, or two scenes one after the other over the same folder.
 */
#include "game/ui/SettingPopUp.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/shared/Player.h"
#include "tests/game/ui/PopupScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace game::test {
namespace {

constexpr const char* kPanel = "SettingPopup/panel/";

// Turns a path inside the panel into a full scene path: "sound/soundOn" becomes
// "SettingPopup/panel/sound/soundOn".
std::string at(const std::string& element) {
    return kPanel + element;
}

class SettingPopUpTest : public ::testing::Test, public PopupScene {
protected:
    void SetUp() override {
        ASSERT_NE(openSettings(), nullptr);
        silentAudio(h).clearStarted();
    }
    // The element must exist and carry a Text, since the lookup is used directly.
    [[nodiscard]] std::string text(const std::string& element) {
        return h.find(at(element))->getComponent<engine::Text>()->shownText();
    }
};

TEST_F(SettingPopUpTest, SwitchingSoundOffIsSilentAndSwitchingItOnClicks) {
    ASSERT_TRUE(shown(at("sound/soundOn")));
    // The on and off looks are separate elements, so each tap has to aim at the one now showing.
    tap(at("sound/soundOn"));
    EXPECT_FALSE(shown(at("sound/soundOn")));
    EXPECT_TRUE(shown(at("sound/soundOff")));
    EXPECT_FALSE(h.player().getSoundOn());
    // Effects are already off when the click would sound, so the tap that switches them off leaves
    // no one-shot.
    EXPECT_EQ(clicks(), 0);

    tap(at("sound/soundOff"));
    EXPECT_TRUE(shown(at("sound/soundOn")));
    EXPECT_TRUE(h.player().getSoundOn());
    EXPECT_EQ(clicks(), 1) << "the click after switching on is audible";
}

TEST_F(SettingPopUpTest, SwitchingMusicStopsItAndStartsItFromTheBeginning) {
    // Lets the track run for a second, so that a time under 0.1 s further down means a fresh start
    // and not a resume from where it stopped.
    h.seconds(1.0f);
    tap(at("music/musicOn"));
    h.frames(1);
    EXPECT_TRUE(shown(at("music/musicOff")));
    EXPECT_FALSE(silentAudio(h).isPlaying("music"));
    EXPECT_FALSE(h.player().getMusicOn());
    // Switching music off makes no click even though effects are still on; the single click
    // counted at the end comes from switching it on again.
    EXPECT_EQ(clicks(), 0);

    tap(at("music/musicOff"));
    EXPECT_TRUE(shown(at("music/musicOn")));
    EXPECT_TRUE(sound->sourceBGM->isPlaying());
    EXPECT_LT(sound->sourceBGM->time(), 0.1f);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(SettingPopUpTest, WithEffectsOffItsButtonsAreSilent) {
    tap(at("sound/soundOn"));
    // musicOn has to come before musicOff, because the off look appears only once the on look has
    // been tapped.
    for (const char* button : {"btnRateUs", "btnTerm", "btnPolicy", "music/musicOn", "music/musicOff"})
        tap(at(button));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(SettingPopUpTest, TheLinksOpenTheirPagesWithAClick) {
    tap(at("btnTerm"));
    tap(at("btnPolicy"));
    const auto& urls = h.platform().openedUrls();
    ASSERT_EQ(urls.size(), 2u);
    // Pages are recorded in the order they were opened, so the indexes follow the order of the
    // taps.
    EXPECT_EQ(urls[0], h.services().settings().termsOfServiceUrl);
    EXPECT_EQ(urls[1], h.services().settings().privacyPolicyUrl);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(SettingPopUpTest, RateUsOnlyClicks) {
    tap(at("btnRateUs"));
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(h.platform().openedUrls().empty());
    EXPECT_FALSE(h.services().review().dialog().visible());
    EXPECT_TRUE(shown("SettingPopup"));
}

TEST_F(SettingPopUpTest, CloseClicksAndDestroysThePopup) {
    tap(at("btnClose"));
    // The popup is looked up a frame after the tap, when its destruction has taken effect.
    h.frames(1);
    EXPECT_EQ(h.find("SettingPopup"), nullptr);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(SettingPopUpTest, ShowsTheVersionAndTheCurrentLanguageInItsOwnName) {
    EXPECT_EQ(text("version"), h.services().settings().version);
    EXPECT_EQ(text("language/btnLanguage/name"), "English");
    EXPECT_EQ(text("banner/title"), "Settings");
}

TEST_F(SettingPopUpTest, TheLanguageButtonOpensTheLanguagePopupOverIt) {
    tap(at("language/btnLanguage"));
    h.frames(1);
    EXPECT_TRUE(shown("Languages"));
    // Only the root is checked here: it stays visible under the language popup while its panel is
    // hidden.
    EXPECT_TRUE(shown("SettingPopup"));
    EXPECT_EQ(clicks(), 1);
}

TEST_F(SettingPopUpTest, ReopenedItShowsTheSwitchesAsTheyWereLeft) {
    tap(at("sound/soundOn"));
    tap(at("btnClose"));
    h.frames(1);
    // This is a new popup, the first having been destroyed, so the sound switch it shows off must
    // come from state kept outside the popup. Music was never touched and stays on.
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_TRUE(shown(at("sound/soundOff")));
    EXPECT_TRUE(shown(at("music/musicOn")));
}

// The switches come from the store through the sound manager, as at a start of the game.
TEST(SettingPopUpOpening, ShowsTheStoredSwitches) {
    for (bool soundOn : {true, false}) {
        for (bool musicOn : {true, false}) {
            // Each of the four combinations gets a fresh scene, with the sound manager held back
            // until both switches are stored.
            PopupScene scene(memoryServices(), false);
            scene.h.player().setSoundOn(soundOn);
            scene.h.player().setMusicOn(musicOn);
            scene.startSound();
            ASSERT_NE(scene.openSettings(), nullptr);
            EXPECT_EQ(scene.shown(at("sound/soundOn")), soundOn);
            EXPECT_EQ(scene.shown(at("sound/soundOff")), !soundOn);
            EXPECT_EQ(scene.shown(at("music/musicOn")), musicOn);
            EXPECT_EQ(scene.shown(at("music/musicOff")), !musicOn);
        }
    }
}

// Two runs of the game over one save folder (the real SQLite store): what the player set in the
// first is what the second shows.
TEST(SettingPopUpRestart, TheSwitchesAndTheLanguageSurviveARestart) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tibble-settings-restart-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could bear the same name and
    // bring its saved values along.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::ServicesConfig config = memoryServices();
    config.dataFolder = folder;
    {
        // The config is copied into each scene, so both open the same folder. The block ends the
        // first scene, and its harness with it, before the second one starts.
        PopupScene first(config);
        ASSERT_NE(first.openSettings(), nullptr);
        first.tap(at("sound/soundOn"));
        first.tap(at("music/musicOn"));
        first.tap(at("language/btnLanguage"));
        first.h.frames(1);
        first.tap("Languages/panel/German");
    }
    {
        PopupScene second(config);
        // Gives the music a chance to start before the next check expects it to be silent.
        second.h.frames(2);
        EXPECT_FALSE(silentAudio(second.h).isPlaying("music"));
        ASSERT_NE(second.openSettings(), nullptr);
        EXPECT_TRUE(second.shown(at("sound/soundOff")));
        EXPECT_TRUE(second.shown(at("music/musicOff")));
        EXPECT_EQ(second.h.find(at("banner/title"))->getComponent<engine::Text>()->shownText(),
                  "Einstellungen");
        EXPECT_EQ(second.h.find(at("language/btnLanguage/name"))->getComponent<engine::Text>()->shownText(),
                  "Deutsch");
    }
    // Both scenes are gone by now, so nothing in them still uses the folder.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::test
