// The showcase's control panel, driven the way a person drives it: taps on its buttons through the
// real input and interface, in the shipped scene. Each tap must show its effect at once.

#include "app/showcase/ShowcaseComponents.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Each test runs on its own harness, because gtest builds a new fixture object per test, so
// particles, voices and the bar's position never carry over from one test to the next. The helpers
// look their objects up again on every call and so report the scene as it stands at that moment.
class ShowcasePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        showcase::registerShowcaseComponents();
        LoadResult scene = h.loadScene("scenes/showcase.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        h.seconds(2.5f);  // the opening burst has faded
    }

    // Presses the button bound to the operation by running a one-line script. A script error fails
    // the test with the script's own message, but the fatal assertion leaves only this helper: the
    // calling test goes on to its next check.
    void tap(const std::string& operation) {
        std::string error;
        ASSERT_TRUE(h.runScript("tap-bound " + operation + "\n", &error)) << error;
    }
    // A missing object gives a text that names its path, so the caller's comparison fails readably
    // instead of dereferencing null.
    std::string textOf(const std::string& path) {
        SceneObject* o = h.find(path);
        return o ? o->getComponent<Text>()->shownText() : "(no " + path + ")";
    }
    // Reads track 0 of the skeleton; the result is empty when nothing plays there.
    std::string catAnimation() {
        auto entry = h.find("Tibble")->getComponent<SkeletonAnimation>()->state().current(0);
        return entry ? entry->animationName() : "";
    }
    // The fill keeps its width and slides under the mask: 0 is full and minus its width is empty.
    // A 400 wide fill at 25% stands at -300.
    float barX() { return h.find("Canvas/panel/bar/mask/fill")->getComponent<RectTransform>()->anchoredPosition().x; }
    float barWidth() { return h.find("Canvas/panel/bar/mask/fill")->getComponent<RectTransform>()->size().x; }

    Harness h{{TIBBLE_CONTENT_DIR}};
};

TEST_F(ShowcasePanelTest, EveryButtonIsBoundToAnOperationItsTargetHas) {
    int buttons = 0;
    h.scene().forEachObject([&](SceneObject& o) {
        if (auto* button = o.getComponent<Button>()) {
            ++buttons;
            EXPECT_EQ(button->checkBindings(), "") << o.name;
        }
    });
    // The count keeps the loop from passing on a scene where it found no button to check.
    EXPECT_EQ(buttons, 5);
    EXPECT_FALSE(h.log().contains("UI: button")) << "binding problems are logged when the scene wakes";
}

TEST_F(ShowcasePanelTest, TheSparklesButtonBurstsTheParticlesAndSaysSo) {
    const ParticleSystem& sparkles = *h.find("sparkles")->getComponent<ParticleSystem>();
    // Particles left from the opening burst would blur the count below, so the system must be at
    // rest before the tap.
    ASSERT_FALSE(sparkles.isPlaying());
    tap("showcaseBurst");
    EXPECT_EQ(sparkles.aliveCount(), sparkles.count);
    EXPECT_TRUE(h.log().contains("SHOWCASE: burst of 36 particles"));
    EXPECT_EQ(textOf("Canvas/panel/status"), "Last tap: burst of 36 particles");
}

TEST_F(ShowcasePanelTest, TheTibbleButtonSwitchesBetweenIdleAndHappyAndLabelsIt) {
    EXPECT_EQ(catAnimation(), "idle0");
    EXPECT_EQ(textOf("Canvas/panel/buttons/cat/label"), "Tibble: idle");
    struct Step {
        const char* animation;
        const char* label;
    };
    // Three taps from idle0 show that the button goes there, back and there again, which a one-way
    // switch would fail on the second step.
    for (const Step& step : {Step{"happy", "Tibble: happy"}, Step{"idle0", "Tibble: idle"}, Step{"happy", "Tibble: happy"}}) {
        SCOPED_TRACE(step.animation);
        tap("showcaseToggleCat");
        EXPECT_EQ(catAnimation(), step.animation);
        EXPECT_EQ(textOf("Canvas/panel/buttons/cat/label"), step.label);
        EXPECT_TRUE(h.log().contains(std::string("SHOWCASE: Tibble plays ") + step.animation));
    }
}

TEST_F(ShowcasePanelTest, TheSoundButtonsPlayTheirClipsOverEachOther) {
    Mixer& mixer = h.engine().audio().mixer();
    // Counted first, since other sounds may already be playing; only the difference matters.
    const int before = mixer.activeVoiceCount();
    tap("showcaseSound");  // the first button bound to it: "click"
    EXPECT_TRUE(h.log().contains("SHOWCASE: sound click"));
    EXPECT_EQ(mixer.activeVoiceCount(), before + 1);
    std::string error;
    // A second tap-bound would press the click button again, so this one is reached by its object
    // name.
    ASSERT_TRUE(h.runScript("tap-name win\n", &error)) << error;
    EXPECT_TRUE(h.log().contains("SHOWCASE: sound win"));
    EXPECT_EQ(textOf("Canvas/panel/status"), "Last tap: sound win");
    EXPECT_GE(mixer.activeVoiceCount(), before + 1) << "the fanfare plays, the click may have ended";
}

TEST_F(ShowcasePanelTest, TheAdvanceButtonSlidesTheMaskedBarOnAndEmptiesItAfterTheLastStep) {
    const float width = barWidth();
    // With a width of 0 every expected position would be 0 and the checks below would prove
    // nothing.
    ASSERT_GT(width, 100);
    EXPECT_FLOAT_EQ(barX(), -width * 0.75f) << "the bar starts at one step of four";
    EXPECT_EQ(textOf("Canvas/panel/barLabel"), "Progress 25%");
    struct Step {
        float fill;
        const char* label;
    };
    // The full bar does not wrap straight to 25%: empty is a step of its own, and the fifth tap
    // returns to the starting state.
    for (const Step& step : {Step{0.5f, "Progress 50%"}, Step{0.75f, "Progress 75%"}, Step{1, "Progress 100%"},
                             Step{0, "Progress 0%"}, Step{0.25f, "Progress 25%"}}) {
        SCOPED_TRACE(step.label);
        const float from = barX();
        tap("showcaseAdvance");
        EXPECT_EQ(textOf("Canvas/panel/barLabel"), step.label) << "the label tells the new step at once";
        // Right after the tap the bar must be neither at its goal nor where it began, which shows
        // that the slide is under way.
        EXPECT_NE(barX(), -width * (1 - step.fill)) << "the bar slides there; it does not jump";
        EXPECT_NE(barX(), from);
        // Long enough for the slide to end, so the next step starts from a bar at rest.
        h.seconds(0.6f);
        EXPECT_NEAR(barX(), -width * (1 - step.fill), 0.01f);
    }
}

TEST_F(ShowcasePanelTest, TheBigPanelsAreDrawnWhole) {
    // The software renderer once lost large triangles: the panel and the cards came out empty or
    // in the wrong colours. Their margins must be their own colour edge to edge.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tibble-showcase-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(h.screenshot(file.string()));
    Image image;
    ASSERT_TRUE(loadImage(file.string(), image));
    std::filesystem::remove(file);
    // The strip coordinates and the row length in the index below hold only for this width.
    ASSERT_EQ(image.width, 1920);
    struct Strip {
        const char* what;
        int x0, y0, x1, y1;  // pixels, origin top left
    };
    const Strip strips[] = {
        {"the interface panel's left margin", 1375, 190, 1395, 1000},
        {"the interface panel's right margin", 1845, 190, 1865, 1000},
        {"the languages card's right margin", 528, 185, 542, 605},
        {"the shapes card's bottom margin", 90, 1010, 510, 1020},
    };
    for (const Strip& s : strips) {
        int wrong = 0;
        // The far edges are exclusive: the first strip is 20 by 810, or 16200 pixels.
        for (int y = s.y0; y < s.y1; ++y)
            for (int x = s.x0; x < s.x1; ++x) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)) * 4];
                // Wrong pixels are counted rather than asserted singly, so a bad strip gives one
                // failure with its extent. Alpha is not compared.
                if (p[0] != 0xff || p[1] != 0xfa || p[2] != 0xf2) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << s.what;
    }
}

}  // namespace
