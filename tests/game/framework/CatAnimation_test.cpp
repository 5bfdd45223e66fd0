/*
 * Plays a cat's animations through scene time and checks which animation is on which track, when
 * it started and what was logged. The idle loop runs on track 0, while random idles, one-offs and
 * the happy loop go over it on track 1. Completions drive the behaviour: one can schedule a random
 * idle or put the idle loop back. The fixture records each start on track 1 with its scene time,
 * and the tests advance frames and then read that record, the cat's flags and the log.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/levels/framework/CatAnimation.h"

#include <algorithm>
#include <string>

namespace game::test {
namespace {

struct Started {
    float at;
    std::string name;
};

class CatAnimationTest : public FrameworkTest {
protected:
    // Asks for no frame, so the tests can count scene time from the start of the idle loop.
    void SetUp() override {
        level = load("cat.json");
        skeleton = &component<engine::SkeletonAnimation>("Tibble");
        cat = &component<CatAnimation>("Tibble/brain");
        // Other tracks are left out, so the idle1 entries that the burst test puts on tracks 2 and
        // 3 do not pass for random idles.
        skeleton->state().addListener(engine::AnimationEvent::Start, [this](engine::TrackEntry& e) {
            if (e.trackIndex() == 1) overlays.push_back({h.scene().time().time, e.animationName()});
        });
    }
    // Gives an empty string when the track holds no entry.
    [[nodiscard]] std::string playing(int track) const {
        engine::TrackEntryPtr entry = skeleton->state().current(track);
        return entry ? entry->animationName() : "";
    }
    // Goes by name alone, so an idle1 put on track 1 by playCatAnimation counts too.
    [[nodiscard]] int randomIdles() const {
        return static_cast<int>(std::count_if(overlays.begin(), overlays.end(), [](const Started& s) {
            return s.name == "idle1" || s.name == "idle2";
        }));
    }
    // Runs frames until a random idle has started or `seconds` have passed.
    void untilRandomIdle(float seconds) {
        // Takes 60 frames to the second, so 3.2 s is at most 192 frames. It stops in the frame of
        // the start, which lets a test read the flags before anything else completes, and runs no
        // frame if a random idle is already recorded.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && randomIdles() == 0; ++frame) h.frames(1);
    }
    // The number after `prefix` in the first log line that starts with it, or -1.
    [[nodiscard]] float loggedTime(const std::string& prefix) const {
        // std::stof skips spaces before the number and throws if none follows the prefix. Scene
        // times are not negative, so -1 can stand for "not logged".
        for (const std::string& line : h.log().lines())
            if (line.rfind(prefix, 0) == 0) return std::stof(line.substr(prefix.size()));
        return -1;
    }

    RecordingLevel* level = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    CatAnimation* cat = nullptr;
    std::vector<Started> overlays;  // animations started on track 1
};

TEST_F(CatAnimationTest, ARandomIdleFollowsTheEndOfTheIdleLoopOneToThreeSecondsLater) {
    h.seconds(2.3f);
    EXPECT_EQ(randomIdles(), 0);
    EXPECT_FALSE(cat->sheduelAnim);
    h.seconds(0.15f);  // idle0 (2.4 s) completes its first loop
    EXPECT_EQ(h.log().count("An animation Completed!"), 1);
    EXPECT_TRUE(cat->sheduelAnim);
    // From 2.45 s this reaches 5.65 s, past the latest start allowed below, 5.45 s.
    untilRandomIdle(3.2f);
    ASSERT_EQ(randomIdles(), 1);
    EXPECT_GE(overlays.back().at, 2.4f + 1.0f - 0.05f);
    EXPECT_LE(overlays.back().at, 2.4f + 3.0f + 0.05f);
    EXPECT_FALSE(cat->sheduelAnim);
    EXPECT_EQ(playing(1), overlays.back().name);
}

TEST_F(CatAnimationTest, SeveralCompletionsInABurstScheduleOneRandomIdle) {
    // Takes the idle loop away, so its completion at 2.4 s cannot join the two that follow at
    // about 1 s. The delay of one to three seconds then gives a start between 2 and 4 s.
    skeleton->state().clearTrack(0);
    skeleton->state().setAnimation(2, "idle1", false);
    skeleton->state().setAnimation(3, "idle1", false);
    h.seconds(1.1f);
    EXPECT_EQ(h.log().count("An animation Completed!"), 2);
    untilRandomIdle(3.1f);
    ASSERT_EQ(randomIdles(), 1);
    const float first = overlays.back().at;
    EXPECT_GE(first, 2.0f - 0.05f);
    EXPECT_LE(first, 4.0f + 0.05f);
    h.seconds(0.9f);  // shorter than either pool animation
    EXPECT_EQ(randomIdles(), 1) << "one idle for the burst, not one per completion";
}

TEST_F(CatAnimationTest, AfterPlayHappyNoRandomIdleReplacesTheHappyLoop) {
    h.frames(1);
    cat->PlayHappy();
    EXPECT_FALSE(cat->playRandomAnim);
    // Covers the idle loop's first completion at 2.4 s and a scheduled call up to 3 s later, so
    // that call has already met the cleared playRandomAnim.
    h.seconds(12);
    EXPECT_EQ(playing(1), "happy");
    EXPECT_EQ(randomIdles(), 0);
    EXPECT_GT(h.log().count("An animation Completed!"), 5) << "the happy loop keeps completing";
    EXPECT_TRUE(cat->sheduelAnim) << "the one scheduled call did nothing and ended the scheduling";
}

TEST_F(CatAnimationTest, TheLevelMakesTheCatHappyWhenItIsSolvedWithACheckMark) {
    engine::LoadResult mark =
        h.instantiateJson(R"({"name": "checkMark", "active": false, "sprite": {"picture": "check"}})");
    ASSERT_TRUE(mark.ok()) << mark.error;
    level->checkMarkDone = mark.root;
    h.frames(1);
    // The test does not call the cat itself, so "happy" has to come from the level.
    level->CaseCompleted();
    h.frames(1);
    EXPECT_EQ(playing(1), "happy");
}

TEST_F(CatAnimationTest, TheSecondAnimationSetServesHappyAndIdleButNotDoAnim) {
    struct Case {
        bool l;
        const char* happy;
        const char* idle;
    };
    cat->playRandomAnim = false;  // nothing random in between
    for (const Case c : {Case{false, "happy", "idle0"}, Case{true, "l_happy", "l_idle0"}}) {
        cat->catAnimationL = c.l;
        cat->playCatAnimation("idle1", false);
        // Lets the one-second idle1 complete, which puts the idle back on track 0. The L round is
        // the telling one, as DoAnim left idle0 there in the round before.
        h.seconds(1.1f);
        EXPECT_EQ(playing(0), c.idle) << "after a one-off, L " << c.l;
        cat->DoAnim();
        EXPECT_EQ(playing(0), "idle0") << "DoAnim, L " << c.l;
        cat->PlayHappy();
        EXPECT_EQ(playing(1), c.happy);
    }
}

TEST_F(CatAnimationTest, AOneOffAnimationPutsTheIdleLoopBackWhenItCompletes) {
    cat->playRandomAnim = false;
    // A marker: with the usual idle0 on track 0, putting idle0 back would not show.
    skeleton->state().setAnimation(0, "idle3", true);
    h.frames(1);
    cat->playCatAnimation("idle6", false);
    h.seconds(2.9f);
    EXPECT_EQ(playing(0), "idle3");
    EXPECT_EQ(h.log().count("PlayIdle"), 0);
    h.seconds(0.2f);  // idle6 lasts 3 s
    EXPECT_EQ(playing(0), "idle0");
    EXPECT_NEAR(loggedTime("PlayIdle"), 3.0f, 0.05f) << "the scene time follows the text";
}

TEST_F(CatAnimationTest, ALoopingOneOffKeepsPlayingAndPutsTheIdleBackAtEveryLoop) {
    cat->playRandomAnim = false;
    h.frames(1);
    cat->playCatAnimation("idle1", true);
    // Long enough for the one-second idle1 to complete three times, at about 1, 2 and 3 s.
    h.seconds(3.1f);
    EXPECT_EQ(playing(1), "idle1");
    int playIdle = 0;
    for (const std::string& line : h.log().lines()) playIdle += line.rfind("PlayIdle", 0) == 0;
    EXPECT_EQ(playIdle, 3);
}

TEST_F(CatAnimationTest, DoAnimReportsItsCompletionAndItsEnd) {
    h.frames(1);
    cat->DoAnim();
    // Ends just after idle0 completes at 2.4 s. A random idle with the usual delay could not start
    // before 3.4 s, so one counted here came without it.
    h.seconds(2.5f);
    EXPECT_NEAR(loggedTime("We are completed"), 2.4f, 0.05f);
    EXPECT_LT(loggedTime("We are ended"), 0);
    EXPECT_EQ(randomIdles(), 1) << "its completion plays a random idle at once";
    // Puts a new animation on track 0, and this replacement, not the completion, is what logs the
    // end.
    cat->PlayIdle(*skeleton->state().current(0));
    h.frames(1);
    EXPECT_GT(loggedTime("We are ended"), 2.4f) << "replaced on track 0";
}

TEST_F(CatAnimationTest, ACatWhoseComponentIsGoneHearsNoMoreCompletions) {
    h.frames(1);
    // The cat sits on a child object, so the skeleton on "Tibble" plays on and passes two
    // completions, at 2.4 and 4.8 s. The pointer `cat` must not be used after this.
    object("Tibble/brain").destroy();
    h.seconds(5);
    EXPECT_EQ(h.log().count("An animation Completed!"), 0);
    EXPECT_EQ(randomIdles(), 0);
}

TEST_F(CatAnimationTest, WithoutASkeletonNothingHappens) {
    // Cuts the cat's own link while the skeleton stays in the scene, so each call below has to
    // return without touching it.
    cat->catAnimation = nullptr;
    cat->PlayHappy();
    cat->playCatAnimation("idle1", false);
    cat->DoAnim();
    h.seconds(3);
    EXPECT_TRUE(cat->playRandomAnim) << "PlayHappy did nothing";
    EXPECT_EQ(randomIdles(), 0);
}

}  // namespace
}  // namespace game::test
