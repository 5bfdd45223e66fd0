/*
 * Checks how an AudioSource drives voices in the audio system, with a headless backend that the
 * tests pump by hand, so audio time moves just when a test asks for it. The fixture adds two clips
 * to the library and hands the system to a scene; a test then wakes a source and steps time
 * through frame(), which runs the scene, mixes a chosen number of frames and updates the audio
 * system. Results come from the source's own state, the backend's record of voices and the mixed
 * samples. The "music" clip is a ramp, so a sample's value tells which frame was played.
 */
#include "engine/audio/AudioSource.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SilentAudioBackend.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kSampleRate = 48000;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto silent = std::make_unique<SilentAudioBackend>(kSampleRate, false);
        // The raw pointer is taken before the move below, because ownership goes to the audio
        // system; it is good for as long as audio lives.
        backend = silent.get();
        audio = std::make_unique<AudioSystem>(std::move(silent));
        audio->library().add(test::rampClip(2 * kSampleRate, kSampleRate, "music"));  // 2 s
        // 4800 frames at a steady 0.2, which is 0.1 s: one frame(kSampleRate / 10) is enough to
        // play it out.
        audio->library().add(test::constantClip(0.2f, kSampleRate / 10, "click"));
        scene.setSystem(audio.get());
    }

    // An audio source on a new object, set up before it wakes (as the content loader does).
    AudioSource& source(const char* clip, bool loop, bool playOnAwake = true) {
        SceneObject& object = scene.createObject(std::string("source:") + clip);
        object.setActive(false);
        auto& s = object.addComponent<AudioSource>();
        s.clip = {clip};
        s.loop = loop;
        s.playOnAwake = playOnAwake;
        // The source wakes here with its fields final, so one with playOnAwake is already playing
        // when the reference is returned.
        object.setActive(true);
        return s;
    }

    // One frame: the scene's steps, then `frames` mixed frames, then the audio system's frame step.
    std::vector<float> frame(int frames) {
        // Scene time moves by 1/60 s whatever `frames` is: frame(48000) mixes a whole second of
        // sound within a single scene step.
        scene.time().advance(1.0f / 60.0f);
        scene.runStarts();
        // Updates run before the mixing, so a volume or loop value set by a test reaches the voice
        // before this call's frames are mixed.
        scene.runUpdates();
        scene.flushDestroyed();
        std::vector<float> out = backend->pump(frames);
        audio->update(1.0f / 60.0f);
        return out;
    }

    std::unique_ptr<AudioSystem> audio;
    SilentAudioBackend* backend = nullptr;
    Scene scene;  // destroyed first: its sources stop their voices while the audio system lives
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsItsClipAndOnlyThen) {
    AudioSource& music = source("music", true);
    AudioSource& idle = source("click", false, false);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(idle.isPlaying());
    // An ASSERT, because the lines below index element 0. The single entry is the music, so the
    // idle source started nothing.
    ASSERT_EQ(backend->started().size(), 1u);
    EXPECT_EQ(backend->started()[0].clip, "music");
    EXPECT_FALSE(backend->started()[0].oneShot);
}

TEST_F(AudioSourceTest, UnPauseContinuesFromWhereItPaused) {
    AudioSource& music = source("music", true);
    (void)frame(kSampleRate / 2);
    EXPECT_NEAR(music.time(), 0.5f, 1e-3f);
    music.pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    (void)frame(kSampleRate);
    const float held = music.time();
    EXPECT_NEAR(held, 0.5f, 0.005f) << "the pause fades for a few milliseconds, then holds";
    music.unPause();
    EXPECT_TRUE(music.isPlaying());
    (void)frame(kSampleRate / 2);
    // Counted from held and not from 0.5, since the fade itself played a little of the clip: 24000
    // more frames at 48000 Hz add 0.5 s.
    EXPECT_NEAR(music.time(), held + 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, StopThenPlayStartsOverAndUnPauseAfterStopDoesNothing) {
    AudioSource& music = source("music", true);
    (void)frame(kSampleRate / 2);
    music.pause();
    music.stop();  // music switched off while the win sound held it
    EXPECT_FLOAT_EQ(music.time(), 0.0f);
    // The stop must end the pause as well, leaving nothing to resume; the frame mixed below would
    // reveal a voice that came back.
    music.unPause();
    EXPECT_FALSE(music.isPlaying());
    (void)frame(kSampleRate / 10);
    EXPECT_FALSE(backend->isPlaying("music"));

    music.play();
    const std::vector<float> out = frame(kSampleRate / 10);
    // Frame 0 of the ramp is 0.5 / 96000, close to zero, while a voice that went on from 0.5 s
    // would give about 0.125 here.
    EXPECT_FLOAT_EQ(out[0], test::rampValue(2 * kSampleRate, 0)) << "from the first frame";
    EXPECT_NEAR(music.time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheOwnClipAlone) {
    AudioSource& effects = source("", false, false);
    effects.playOneShot({"click"});
    effects.playOneShot({"click"});
    EXPECT_EQ(backend->oneShotsStarted(), (std::vector<std::string>{"click", "click"}));
    // isPlaying() speaks for the source's own clip, so sounding one-shots do not count.
    EXPECT_FALSE(effects.isPlaying());
    const std::vector<float> out = frame(100);
    // Output is interleaved stereo, so index 2 * 50 is the left sample of frame 50, where the
    // clicks add up to 0.2 + 0.2.
    EXPECT_NEAR(out[2 * 50], 0.4f, 1e-6f) << "both clicks sound at once";
    (void)frame(kSampleRate / 10);
    EXPECT_FALSE(backend->isPlaying("click")) << "one-shots end by themselves";
}

TEST_F(AudioSourceTest, PauseAndStopReachItsOneShotsToo) {
    AudioSource& effects = source("music", true);
    effects.playOneShot({"click"});
    effects.pause();
    EXPECT_TRUE(backend->isPaused("click"));
    EXPECT_TRUE(backend->isPaused("music"));
    effects.stop();
    // No frame is mixed after the stop, so stopped voices must leave this list at once, paused
    // ones included.
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingItStopsItsSound) {
    AudioSource& music = source("music", true);
    (void)frame(kSampleRate / 2);
    music.setEnabled(false);
    EXPECT_TRUE(backend->voices().empty());
    music.setEnabled(true);  // plays on enable again, from the top
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.time(), 0.0f);

    // The frame after this is needed: destroyed objects go in flushDestroyed(), which frame() runs
    // before it mixes.
    music.object().destroy();
    (void)frame(10);
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, VolumeAndLoopChangesReachThePlayingClip) {
    AudioSource& music = source("music", false);
    music.volume = 0.5f;
    music.loop = true;
    (void)frame(1000);  // the update sends the change; the gain ramps
    const std::vector<float> out = frame(10);
    EXPECT_NEAR(out[0], 0.5f * test::rampValue(2 * kSampleRate, 1000), 1e-6f);
    (void)frame(2 * kSampleRate);
    // 1000 + 10 + 96000 frames are past the clip's 96000, so a voice still using the loop value it
    // started with would have ended.
    EXPECT_TRUE(music.isPlaying()) << "now loops";
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    AudioSource& effects = source("", false, false);
    for (int i = 0; i < 3; ++i) effects.playOneShot({"nope"});
    // The helper names the object "source:" plus the clip name, here empty, and the line quotes
    // that. Three tries give one line.
    EXPECT_EQ(log.count("AUDIO: no clip named \"nope\" (source \"source:\")"), 1);
    EXPECT_TRUE(backend->started().empty());
}

TEST(AudioSourceWithoutSystem, StaysSilentWithOneLogLine) {
    LogCapture log;
    Scene scene;
    SceneObject& object = scene.createObject("lonely");
    auto& s = object.addComponent<AudioSource>();
    s.clip = {"music"};
    s.play();
    s.playOneShot({"click"});
    EXPECT_FALSE(s.isPlaying());
    // play() and playOneShot() both find no system and share a single line.
    EXPECT_EQ(log.count("AUDIO: no audio system in the scene; \"lonely\" stays silent"), 1);
}

TEST_F(AudioSourceTest, RegistersItsFieldsAndOperations) {
    ComponentRegistry registry;
    registerAudioComponents(registry);
    const ComponentType* type = registry.find("AudioSource");
    ASSERT_NE(type, nullptr);
    const FieldInfo* clip = type->findField("clip");
    ASSERT_NE(clip, nullptr);
    // A clip reference has no built-in field kind, so it is told apart by its C++ type.
    EXPECT_EQ(clip->kind, FieldKind::Custom);
    EXPECT_EQ(clip->valueType, std::type_index(typeid(ClipRef)));
    EXPECT_EQ(type->findField("loop")->kind, FieldKind::Bool);
    EXPECT_EQ(type->findField("volume")->kind, FieldKind::Float);
    EXPECT_EQ(type->findField("playOnAwake")->kind, FieldKind::Bool);

    AudioSource& music = source("music", true);
    // Called by name with no arguments, each operation must act on the source just as the direct
    // method does.
    type->findOperation("pause")->call(music, {});
    EXPECT_TRUE(music.isPaused());
    type->findOperation("unPause")->call(music, {});
    EXPECT_TRUE(music.isPlaying());
    type->findOperation("stop")->call(music, {});
    EXPECT_FALSE(music.isPlaying());
    type->findOperation("play")->call(music, {});
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace engine
