// Scenario 91, the mouse: the sausage opens the mouth for 1.5 s, after which it shuts and every
// detector reports again; the broccoli offered to the shut mouth is ignored and stays latched until
// the mouth next shuts; the cheese shuts the open mouth, at the mouth where it is and on the plate
// back where it started; the time an early shut cut short stays counted.

#include "game/levels/framework/CollisionDetectionObj.h"
#include "game/levels/scenarios/Scenario91.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario91Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        mouse = level.level<Scenario91>();
        ASSERT_TRUE(mouse);
    }
    // Brings a food to the mouth, then back above its own place on the table, where it is let go and
    // falls (so that the foods never end up on top of one another).
    void offer(const std::string& food) {
        const engine::Vec2 from = level.at(food);
        const engine::Vec2 mouth = level.at("mouseMouth");
        const engine::Vec2 back = parkingSpot(food);
        slide(from, mouth, 20, true);
        slide(mouth, back, 10, false);
        level.harness.up();
        level.harness.frames(2);
    }
    void slide(engine::Vec2 from, engine::Vec2 to, int frames, bool press) {
        if (press) level.harness.down(from);
        for (int i = 1; i <= frames; ++i)
            level.harness.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    [[nodiscard]] static engine::Vec2 parkingSpot(const std::string& food) {
        if (food == "sausage") return {-5.2f, 0.5f};
        if (food == "cheese") return {-2.7f, 0.5f};
        return {-0.2f, 0.5f};
    }
    [[nodiscard]] bool mouthOpen() const {
        EXPECT_NE(level.shown("mouseHead/open"), level.shown("mouseHead/shut"));
        return level.shown("mouseHead/open");
    }
    // Whether the detectors other than `reporter` report again (one that re-arms itself from inside
    // its own report stays spent).
    [[nodiscard]] bool othersArmed(const CollisionDetectionObj* reporter = nullptr) const {
        for (const CollisionDetectionObj* d : {mouse->cdoSousage.get(), mouse->cdoBrocolly.get(),
                                               mouse->cdoCheese.get(), mouse->cdoCheeseSecond.get()})
            if (d != reporter && d->isTagged) return false;
        return true;
    }
    // Holds the cheese on the plate and keeps the finger moving past it.
    void cheeseOverThePlate() {
        const engine::Vec2 from = level.at("cheese");
        const engine::Vec2 plate = level.at("mousePlate");
        level.harness.down(from);
        for (int i = 1; i <= 20; ++i)
            level.harness.move(from + (plate - from) * (static_cast<float>(i) / 20.0f));
        for (int i = 1; i <= 5; ++i)
            level.harness.move(plate + engine::Vec2{0.1f * static_cast<float>(i), 0.4f});
        level.harness.up();
        level.harness.frames(2);
    }

    LevelUnderTest level{"Scenario91"};
    Scenario91* mouse = nullptr;
};

TEST_F(Scenario91Test, TheSausageOpensTheMouthForOneAndAHalfSeconds) {
    ASSERT_FALSE(mouthOpen());
    offer("sausage");
    ASSERT_TRUE(mouse->open);
    EXPECT_TRUE(mouthOpen());
    EXPECT_TRUE(mouse->cdoSousage->isTagged) << "re-armed from inside its own report, it stays spent";
    level.harness.seconds(1.5f - mouse->nextTime - 0.1f);
    EXPECT_TRUE(mouthOpen());
    level.harness.seconds(0.15f);
    EXPECT_FALSE(mouthOpen());
    EXPECT_FALSE(mouse->open);
    EXPECT_FLOAT_EQ(mouse->nextTime, 0.0f);
    EXPECT_TRUE(othersArmed());
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario91Test, TheBroccoliToTheShutMouthIsIgnoredAndLatchedUntilTheMouthShuts) {
    offer("broccoli");
    EXPECT_TRUE(level.shown("broccoli"));
    EXPECT_FALSE(mouthOpen());
    EXPECT_TRUE(mouse->cdoBrocolly->isTagged);

    offer("sausage");
    ASSERT_TRUE(mouse->open);
    offer("broccoli"); // still latched: the open mouth never hears of it
    EXPECT_TRUE(level.shown("broccoli"));
    level.harness.seconds(1.6f);
    ASSERT_FALSE(mouse->open);
    ASSERT_TRUE(othersArmed());

    offer("sausage");
    offer("broccoli");
    EXPECT_FALSE(level.shown("broccoli")) << "eaten";
    EXPECT_FALSE(mouthOpen());
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario91Test, TheCheeseAtTheMouthShutsItAndTheCutShortTimeStaysCounted) {
    offer("sausage");
    level.harness.seconds(0.5f);
    const engine::Vec3 cheeseStart = level.position("cheese");
    level.play("drag-name cheese mouseMouth 20\nwait 40\n"); // let go at the mouth
    EXPECT_FALSE(mouthOpen());
    EXPECT_FALSE(mouse->open);
    EXPECT_TRUE(othersArmed(mouse->cdoCheese.get()));
    EXPECT_NE(level.position("cheese").x, cheeseStart.x) << "it stays by the mouse";
    const float counted = mouse->nextTime;
    EXPECT_GT(counted, 0.8f);
    level.harness.seconds(0.6f);
    EXPECT_FLOAT_EQ(mouse->nextTime, counted) << "no time passes while the mouth is shut";

    offer("sausage");
    ASSERT_TRUE(mouse->open);
    EXPECT_GT(mouse->nextTime, counted) << "the count goes on from where the cheese stopped it";
    level.harness.seconds(1.5f - mouse->nextTime - 0.05f);
    EXPECT_TRUE(mouse->open);
    level.harness.seconds(0.1f);
    EXPECT_FALSE(mouse->open) << "the second opening lasts only what the first left";
}

TEST_F(Scenario91Test, TheCheeseOnThePlateShutsTheMouthAndGoesBackWhereItStarted) {
    const engine::Vec3 start = level.position("cheese");
    cheeseOverThePlate(); // the mouth is shut: nothing happens, the plate sensor latches
    EXPECT_TRUE(mouse->cdoCheeseSecond->isTagged);
    EXPECT_NE(level.position("cheese").x, start.x);
    level.harness.drag(level.at("cheese"), parkingSpot("cheese"), 20); // off the plate again
    level.harness.frames(40);

    offer("sausage");
    ASSERT_TRUE(mouse->open);
    level.harness.seconds(1.6f); // the timeout re-arms the plate sensor
    offer("sausage");
    ASSERT_TRUE(mouse->open);
    cheeseOverThePlate();
    EXPECT_FALSE(mouthOpen());
    EXPECT_FALSE(mouse->open);
    EXPECT_TRUE(level.shown("cheese"));
    EXPECT_NEAR(level.position("cheese").x, start.x, 1e-4f) << "the moving finger no longer holds it";
    EXPECT_NEAR(level.position("cheese").y, start.y, 1e-4f);
    EXPECT_TRUE(othersArmed(mouse->cdoCheeseSecond.get()));
    EXPECT_EQ(level.completions(), 0);
}

} // namespace
} // namespace game::test
