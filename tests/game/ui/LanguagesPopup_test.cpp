/*
 * Opens the language popup, either alone or from the settings popup, taps its buttons, and reads
 * back the button looks, the shown texts and the current language. Elements are found by their
 * path in the scene, so a popup has to be open before its parts are tapped or read. The tests that
 * come through the settings popup share one opening step, which also wipes the audio record, so
 * their click counts start after it.
 */
#include "game/ui/LanguagesPopup.h"

#include "engine/services/Localisation.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/PopupScene.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {
namespace {

class LanguagesPopupTest : public ::testing::Test, public PopupScene {
protected:
    engine::Localisation& localisation() { return *h.scene().system<engine::Localisation>(); }

    // The language popup opened from the settings popup, as the player opens it.
    void openFromSettings() {
        ASSERT_NE(openSettings(), nullptr);
        tap("SettingPopup/panel/language/btnLanguage");
        h.frames(1);
        ASSERT_NE(h.find("Languages"), nullptr);
        // The tap on btnLanguage makes a click of its own; clearing it here leaves clicks()
        // counting only what the test does next.
        silentAudio(h).clearStarted();
    }
    // Which languages show their selected look.
    [[nodiscard]] std::vector<std::string> selected() {
        std::vector<std::string> names;
        for (std::string_view language : engine::kLanguages) {
            const std::string button = "Languages/panel/" + std::string(language);
            // Both looks shown, or neither, makes the two sides equal and fails the check.
            EXPECT_NE(shown(button + "/on"), shown(button + "/off")) << language << ": exactly one look";
            if (shown(button + "/on")) names.emplace_back(language);
        }
        return names;
    }
    [[nodiscard]] std::string settingsTitle() {
        return h.find("SettingPopup/panel/banner/title")->getComponent<engine::Text>()->shownText();
    }
};

TEST_F(LanguagesPopupTest, OpensWithOnlyTheCurrentLanguageSelected) {
    for (const char* language : {"German", "English", "Indonesian"}) {
        ASSERT_TRUE(localisation().setCurrentLanguage(language));
        ASSERT_NE(open("Prefabs/Languages"), nullptr);
        EXPECT_EQ(selected(), std::vector<std::string>{language});
        // The old popup has to be gone before the next round, since selected() finds its buttons
        // by a path that both popups would share.
        h.find("Languages")->destroy();
        h.frames(1);
    }
}

TEST_F(LanguagesPopupTest, PressingALanguageSelectsItAloneAndTranslatesTheTexts) {
    ASSERT_TRUE(localisation().setCurrentLanguage("German"));
    openFromSettings();
    EXPECT_FALSE(shown("SettingPopup/panel")) << "the settings step aside while the languages are open";
    tap("Languages/panel/French");
    EXPECT_EQ(selected(), std::vector<std::string>{"French"});
    EXPECT_EQ(localisation().currentLanguage(), "French");
    tap("Languages/panel/btnClose");
    h.frames(2);
    EXPECT_EQ(settingsTitle(), "Paramètres") << "the settings popup comes back translated";
    EXPECT_EQ(
        h.find("SettingPopup/panel/language/btnLanguage/name")->getComponent<engine::Text>()->shownText(),
        "Français");
}

TEST_F(LanguagesPopupTest, ChoosingGermanChangesATranslatedText) {
    openFromSettings();
    // No language was set in this test, so this pins the start at English and makes the German
    // title below a real change.
    EXPECT_EQ(settingsTitle(), "Settings");
    tap("Languages/panel/German");
    EXPECT_EQ(selected(), std::vector<std::string>{"German"});
    tap("Languages/panel/btnClose");
    h.frames(2);
    EXPECT_EQ(settingsTitle(), "Einstellungen");
}

TEST_F(LanguagesPopupTest, CloseClicksAndLeavesTheSettingsPopupOpen) {
    openFromSettings();
    tap("Languages/panel/btnClose");
    h.frames(1);
    EXPECT_EQ(h.find("Languages"), nullptr);
    EXPECT_TRUE(shown("SettingPopup"));
    EXPECT_EQ(clicks(), 1);
}

TEST_F(LanguagesPopupTest, BothPopupsLoadWithoutAComplaint) {
    openFromSettings();
    tap("Languages/panel/Spanish");
    for (const std::string& line : h.log().lines()) {
        // rfind with position 0 matches at the start of the line only: "UI: x" gives 0 and fails,
        // while "x UI:" gives npos and passes.
        for (const char* complaint : {"UI:", "CORE:", "RENDER: unknown picture", "AUDIO: no clip"})
            EXPECT_NE(line.rfind(complaint, 0), 0u) << "bindings, operations and pictures resolve: " << line;
    }
}

TEST_F(LanguagesPopupTest, EachButtonShowsItsLanguageInItsOwnName) {
    ASSERT_NE(open("Prefabs/Languages"), nullptr);
    for (std::string_view language : engine::kLanguages) {
        // The off look is read for the current language too, where it is the hidden one.
        const std::string path = "Languages/panel/" + std::string(language) + "/off/name";
        ASSERT_NE(h.find(path), nullptr) << path;
        EXPECT_EQ(h.find(path)->getComponent<engine::Text>()->shownText(),
                  engine::nativeLanguageName(language));
    }
}

}  // namespace
}  // namespace game::test
