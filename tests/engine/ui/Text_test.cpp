/*
 * Checks what text a label shows and how it is laid out, with fonts loaded from the content
 * directory and a table of three languages. A label holds a plain text or a term; the term is
 * looked up in the scene's localisation, or in a translator attached to the label, and wins over
 * the plain text when both are set. Tests change fields or the language, then read shownText(),
 * layout() or preferredSize(), which have to reflect the change at once.
 */
#include "engine/ui/Text.h"

#include "engine/render/FontLibrary.h"
#include "engine/services/LocalisationService.h"
#include "engine/services/MemoryStore.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Placement;

class TextTest : public test::UiTest {
protected:
    FontLibrary fonts;
    MemoryStore store;
    // The store has to be declared first, since it is handed to this constructor. English needs no
    // entries because the terms are themselves the English text.
    LocalisationService localisation{store,
                                     {{"English", {}},
                                      {"German", {{"Play", "Spielen"}, {"Open the safe!", "Öffne den Tresor!"}}},
                                      {"Russian", {{"Play", "Играть"}}}},
                                     "English"};
    Text* text = nullptr;

    void SetUp() override {
        ASSERT_TRUE(fonts.load(TIBBLE_CONTENT_DIR));
        scene.setSystem<FontLibrary>(&fonts);
        scene.setSystem<Localisation>(&localisation);
        SceneObject& root = canvas("Canvas");
        text = &element(root, "label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200}}, false).addComponent<Text>();
    }

    // The services outlive the scene's objects, as the runtime orders them.
    void TearDown() override {
        // The fonts, store and localisation belong to the derived class, so C++ destroys them
        // before the base's scene. Without this loop the texts would still exist when their
        // services go.
        for (const auto& root : scene.roots()) root->destroy();
        scene.flushDestroyed();
    }
};

TEST_F(TextTest, ATermFollowsTheLanguage) {
    text->term = "Play";
    EXPECT_EQ(text->shownText(), "Play");
    localisation.setCurrentLanguage("German");
    EXPECT_EQ(text->shownText(), "Spielen");
    localisation.setCurrentLanguage("Russian");
    EXPECT_EQ(text->shownText(), "Играть");
    // Spanish is not in the table, and the Russian word from before must not stay.
    localisation.setCurrentLanguage("Spanish");
    EXPECT_EQ(text->shownText(), "Play") << "a term without a translation reads as itself";
}

TEST_F(TextTest, AHiddenTextCatchesUpWhenShownAgain) {
    text->term = "Play";
    EXPECT_EQ(text->shownText(), "Play");
    text->object().setActive(false);
    localisation.setCurrentLanguage("German");
    text->object().setActive(true);
    EXPECT_EQ(text->shownText(), "Spielen");
}

TEST_F(TextTest, SetTextShowsItAsItStandsAndForgetsTheTerm) {
    text->setTerm("Open the safe!");
    localisation.setCurrentLanguage("German");
    EXPECT_EQ(text->shownText(), "Öffne den Tresor!");
    text->setText("12. Open the safe!");
    // Switching away and back gives a remembered term two chances to replace the plain text.
    localisation.setCurrentLanguage("English");
    localisation.setCurrentLanguage("German");
    EXPECT_EQ(text->shownText(), "12. Open the safe!");
    EXPECT_TRUE(text->term.empty());
}

TEST_F(TextTest, AnAttachedTranslatorWinsOverTheScenes) {
    MemoryStore otherStore;
    LocalisationService other{otherStore, {{"English", {}}, {"French", {{"Play", "Jouer"}}}}, "French"};
    text->setLocalisation(&other);
    text->term = "Play";
    EXPECT_EQ(text->shownText(), "Jouer");
    localisation.setCurrentLanguage("German");
    EXPECT_EQ(text->shownText(), "Jouer") << "the scene's service no longer counts";
    // Detaching also has to happen before the test ends: the other service is a local and is gone
    // before TearDown destroys the text.
    text->setLocalisation(nullptr);
    EXPECT_EQ(text->shownText(), "Spielen");
}

TEST_F(TextTest, DestroyedTextsStopListening) {
    text->term = "Play";
    (void)text->shownText();
    text->object().destroy();
    scene.flushDestroyed();
    localisation.setCurrentLanguage("German");  // must not reach the destroyed text
    SUCCEED();
}

TEST_F(TextTest, LaysOutInItsRectangleAndAgainWhenItChanges) {
    text->text = "Which bag is heavier?";
    text->fontSize = 40;
    const TextLayout* first = text->layout();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lines.size(), 1u);
    EXPECT_NEAR(first->bounds.center().x, 0, 1e-3f) << "centred on the element's pivot";
    text->getComponent<RectTransform>()->sizeDelta = {300, 200};
    // The layout is asked for afresh after each change; the earlier pointer is not read again.
    EXPECT_EQ(text->layout()->lines.size(), 2u) << "narrower, it wraps";
    text->autoShrink = true;
    text->getComponent<RectTransform>()->sizeDelta = {300, 70};
    const TextLayout* shrunk = text->layout();
    EXPECT_TRUE(shrunk->fits);
    EXPECT_LT(shrunk->size, 40);
    text->term = "Play";
    localisation.setCurrentLanguage("German");
    // Counting bytes works because Spielen is plain ASCII: 7 bytes, 7 glyphs. With an umlaut the
    // two would differ.
    EXPECT_EQ(text->layout()->glyphs.size(), std::string("Spielen").size());
}

TEST_F(TextTest, MeasuresWhatItShows) {
    text->text = "Keys";
    text->fontSize = 50;
    const Vec2 one = text->preferredSize();
    EXPECT_GT(one.x, 50);
    // The font's ascent and descent are given for a size of 1, so their difference times 50 is the
    // height of one line.
    EXPECT_NEAR(one.y, (fonts.font(FontStyle::Regular)->ascent() - fonts.font(FontStyle::Regular)->descent()) * 50, 1e-3f);
    text->fontStyle = FontStyle::Bold;
    EXPECT_GT(text->preferredSize().x, one.x) << "bold letters are wider";
}

}  // namespace
}  // namespace engine
