/*
 * Checks the sound manager against the silent audio backend, which records what was started and
 * knows which clips are playing or paused. The fixture creates the manager with its music already
 * running and empties the record, so each test counts from zero. The tests then flip the switches
 * or play sounds, step the harness by frames or seconds, and read the outcome from the music
 * source, the backend or the store. Tests that need the store filled before the manager exists, or
 * a second manager, build their own harness.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/shared/Player.h"
#include "tests/game/services/SoundScene.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    GameHarness h;
    SoundManager* sound = nullptr;

    void SetUp() override {
        sound = addSoundManager(h);
        ASSERT_NE(sound, nullptr);
        // Empties only the record of starts. The music keeps playing, which the first test relies
        // on.
        silentAudio(h).clearStarted();
    }
    engine::AudioSource& music() { return *sound->sourceBGM.get(); }
};

TEST_F(SoundManagerTest, AFreshStoreHasEffectsAndMusicOnAndTheMusicPlays) {
    EXPECT_TRUE(sound->GetSoundOn());
    EXPECT_TRUE(sound->GetMusicOn());
    EXPECT_TRUE(silentAudio(h).isPlaying("music"));
    EXPECT_EQ(SoundManager::instance, sound);
}

// Each row pairs a clip name with the method that should start it. The lambdas capture nothing, so
// they convert to plain function pointers.
TEST_F(SoundManagerTest, EachSoundPlaysItsClipOnlyWhileEffectsAreOn) {
    const struct {
        const char* clip;
        void (*play)(SoundManager&);
    } cases[] = {{"click", [](SoundManager& m) { m.PlayClickSoud(); }},
                 {"tap", [](SoundManager& m) { m.PlayTapSoud(); }},
                 {"chime", [](SoundManager& m) { m.PlayHintClickSoud(); }},
                 {"win", [](SoundManager& m) { m.PlayWinSoud(); }}};
    for (bool on : {true, false}) {
        sound->SetSoundOn(on);
        for (const auto& c : cases) {
            // Cleared before each call, so the count is exactly 1 or 0 for this call alone.
            silentAudio(h).clearStarted();
            c.play(*sound);
            EXPECT_EQ(oneShotsOf(h, c.clip), on ? 1 : 0) << c.clip << " with effects " << (on ? "on" : "off");
        }
        // With effects on, the win sound has paused the music; this resumes it before the next
        // round.
        sound->PauseBGM(false);
    }
}

TEST_F(SoundManagerTest, TheWinSoundPausesTheMusicOnlyWhileEffectsAreOn) {
    // The effects-off case comes first, while the music is still untouched. In the other order it
    // would already be paused by the first win sound.
    sound->SetSoundOn(false);
    sound->PlayWinSoud();
    h.frames(1);
    EXPECT_TRUE(music().isPlaying()) << "a solved level does not pause the music with effects off";

    sound->SetSoundOn(true);
    sound->PlayWinSoud();
    h.frames(1);
    EXPECT_TRUE(music().isPaused());
    EXPECT_TRUE(silentAudio(h).isPlaying("win"));
}

TEST_F(SoundManagerTest, ResumedMusicContinuesFromWhereTheWinSoundPausedIt) {
    h.seconds(1.0f);
    sound->PlayWinSoud();
    h.seconds(0.5f);
    // Read half a second after the pause, so the position has settled before it is compared.
    const float pausedAt = music().time();
    h.seconds(1.0f);
    EXPECT_NEAR(music().time(), pausedAt, 0.05f) << "paused music stays where it is";

    sound->PauseBGM(false);
    h.seconds(0.5f);
    EXPECT_TRUE(music().isPlaying());
    // Half a second after resuming, the position should be near pausedAt + 0.5. A restart would
    // read about 0.5, below the lower bound with pausedAt near 1; counting the paused second as
    // well would give about pausedAt + 1.5, above the upper one.
    EXPECT_GT(music().time(), pausedAt + 0.3f);
    EXPECT_LT(music().time(), pausedAt + 0.7f) << "resumed, not restarted or skipped ahead";
}

TEST_F(SoundManagerTest, SwitchingMusicOffWhilePausedStopsItAndAResumeDoesNothing) {
    sound->PlayWinSoud();
    sound->SetMusicOn(false);
    // Resuming must not bring back music that was switched off. The backend then reports it
    // neither playing nor paused, so it is stopped.
    sound->PauseBGM(false);
    h.frames(2);
    EXPECT_FALSE(silentAudio(h).isPlaying("music"));
    EXPECT_FALSE(silentAudio(h).isPaused("music"));

    sound->SetMusicOn(true);
    h.frames(1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_LT(music().time(), 0.1f) << "switched on, the music starts from its beginning";
}

TEST_F(SoundManagerTest, TwoQuickClicksOverlap) {
    sound->PlayClickSoud();
    h.frames(1);
    sound->PlayClickSoud();
    EXPECT_EQ(voicesOf(h, "click"), 2) << "the second click does not cut the first";
    EXPECT_EQ(oneShotsOf(h, "click"), 2);
}

TEST_F(SoundManagerTest, SwitchingEffectsOffDoesNotCutASoundAlreadyPlaying) {
    sound->PlayWinSoud();
    h.frames(1);
    sound->SetSoundOn(false);
    h.frames(1);
    EXPECT_TRUE(silentAudio(h).isPlaying("win"));
}

TEST_F(SoundManagerTest, TheSwitchesAreStored) {
    sound->SetSoundOn(false);
    sound->SetMusicOn(false);
    // player() builds a new Player over the store on each call, so these values come from the
    // store and not from the manager. Turning effects back on must leave the music switch off.
    EXPECT_FALSE(h.player().getSoundOn());
    EXPECT_FALSE(h.player().getMusicOn());
    sound->SetSoundOn(true);
    EXPECT_TRUE(h.player().getSoundOn());
    EXPECT_FALSE(h.player().getMusicOn());
}

// The store is written before the manager is created, which the fixture's SetUp would not allow.
// The scene's music has playOnAwake set and wakes after the manager, so the manager has to silence
// a source that starts later than itself.
TEST(SoundManagerStart, MusicSwitchedOffInTheStoreStopsTheSceneMusicAtCreation) {
    GameHarness h;
    h.player().setMusicOn(false);
    h.player().setSoundOn(false);
    SoundManager* sound = addSoundManager(h);
    ASSERT_NE(sound, nullptr);
    h.frames(2);
    EXPECT_FALSE(sound->GetMusicOn());
    EXPECT_FALSE(sound->GetSoundOn());
    EXPECT_FALSE(silentAudio(h).isPlaying("music")) << "the music source started itself with the scene";

    sound->SetMusicOn(true);
    h.frames(1);
    EXPECT_TRUE(sound->sourceBGM->isPlaying());
    EXPECT_LT(sound->sourceBGM->time(), 0.1f);
}

TEST(SoundManagerStart, TheFirstManagerStaysTheInstanceAndAMissingSourceIsQuiet) {
    GameHarness h;
    SoundManager* first = addSoundManager(h);
    ASSERT_NE(first, nullptr);
    // This manager has no sources and no clips, so each call on it below meets missing references.
    const engine::LoadResult bare =
        h.instantiateJson(R"({"name": "Bare", "components": [{"type": "SoundManager"}]})");
    ASSERT_TRUE(bare.ok()) << bare.error;
    h.frames(1);
    EXPECT_EQ(SoundManager::instance, first);

    SoundManager& second = *bare.root->getComponent<SoundManager>();
    silentAudio(h).clearStarted();
    second.PlayClickSoud();
    second.PlayWinSoud();
    second.PauseBGM(false);
    second.SetMusicOn(true);
    // The first manager's music may still be playing, but it started before the record was cleared
    // and does not count.
    EXPECT_TRUE(silentAudio(h).started().empty());

    first->object().destroy();
    h.frames(1);
    // The second manager is still in the scene and does not take over as the instance.
    EXPECT_EQ(SoundManager::instance, nullptr) << "the registered manager leaves with its object";
}

}  // namespace
}  // namespace game::test
