#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
};

// The device is opened on a worker: waits (a guard, not a timing) until it has opened or given up.
void waitForTheDevice(const LogCapture& log) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!log.contains("AUDIO: device opened") && !log.contains("running silent") &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(SdlAudioBackend, WithoutADriverTheGameRunsSilentAndSoundsStillEnd) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    AudioSystem audio(std::make_unique<SdlAudioBackend>());
    EXPECT_EQ(audio.sampleRate(), 48000) << "known before the device";
    // Sounds move on by frame time while the device is still being looked for, and after.
    const VoiceId click = audio.play(test::constantClip(0.2f, 4800, "click"), {}, true); // 0.1 s
    EXPECT_EQ(audio.mixer().state(click), VoiceState::Playing);
    for (int i = 0; i < 7; ++i)
        audio.update(1.0f / 60.0f);
    EXPECT_EQ(audio.mixer().state(click), VoiceState::Stopped);

    waitForTheDevice(log);
    EXPECT_FALSE(audio.backend().hasDevice());
    EXPECT_TRUE(log.contains("AUDIO: no audio driver"));
    EXPECT_TRUE(log.contains("running silent"));
    const VoiceId tap = audio.play(test::constantClip(0.2f, 4800, "tap"), {}, true);
    for (int i = 0; i < 7; ++i)
        audio.update(1.0f / 60.0f);
    EXPECT_EQ(audio.mixer().state(tap), VoiceState::Stopped);
}

TEST(SdlAudioBackend, StoppingWhileTheDeviceIsBeingOpenedWaitsForItAndClosesIt) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tibble_audio_stop_test_" + std::to_string(getpid()) + ".raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
    LogCapture log;
    { AudioSystem audio(std::make_unique<SdlAudioBackend>()); } // stopped at once
    EXPECT_EQ(log.contains("AUDIO: device opened"), log.contains("AUDIO: device closed"));
    std::filesystem::remove(file);
}

// Opened when the game starts its sound, or ahead of it (as the window's platform does), the device
// plays the mixer once it has it.
TEST(SdlAudioBackend, PlaysThroughARealDeviceOnItsAudioThread) {
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "device opened ahead" : "device opened by start");
        // SDL's "disk" driver is a real output device that writes what it is given to a file.
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("tibble_audio_disk_test_" + std::to_string(getpid()) + ".raw");
        std::filesystem::remove(file);
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
        LogCapture log;
        {
            auto backend = std::make_unique<SdlAudioBackend>(48000, 512);
            if (ahead) {
                backend->openAhead();
                waitForTheDevice(log);
            }
            AudioSystem audio(std::move(backend));
            waitForTheDevice(log);
            if (!audio.backend().hasDevice()) GTEST_SKIP() << "this SDL has no disk audio driver";
            EXPECT_TRUE(log.contains("AUDIO: device opened (disk, 48000 Hz, 2 channels, 512 frames)"));
            (void)audio.play(test::constantClip(0.25f, 4800, "steady"), {.loop = true}, false);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (std::filesystem::exists(file) && std::filesystem::file_size(file) < 64 * 1024 &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } // closes the device
        EXPECT_TRUE(log.contains("AUDIO: device closed"));

        std::ifstream in(file, std::ios::binary);
        std::vector<float> samples(16 * 1024);
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(float)));
        ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(samples.size() * sizeof(float)));
        const auto heard = std::count_if(samples.begin(), samples.end(),
                                         [](float s) { return std::fabs(s - 0.25f) < 1e-6f; });
        EXPECT_GT(heard, 8 * 1024) << "the clip reached the device";
        std::filesystem::remove(file);
    }
}

} // namespace
} // namespace engine
