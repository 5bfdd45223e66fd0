/*
 * Writes small in-memory clips to WAV files and checks the resulting bytes, then checks the two
 * refusals: a path that cannot be opened and a clip that is streamed. A refusal must show twice,
 * as a false return and as a line in the log, so each LogCapture is created before the call it
 * listens to.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The memcpy lets the offset be unaligned. The bytes are taken in host order, so the value is
// right on a little-endian host, and the caller must make sure that at + 4 lies inside b.
uint32_t le32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(WavFile, WritesA16BitPcmFileOfTheClip) {
    const auto path = std::filesystem::temp_directory_path() / "tibble_wav_test.wav";
    const ClipPtr clip = AudioClip::fromFloat("t", 44100, 2, {0.5f, -0.5f, 1.0f, -2.0f});
    ASSERT_TRUE(writeWav(*clip, path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header plus 4 samples of 2 bytes. It is an ASSERT because the checks below index
    // straight into the buffer.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 24), 44100u);
    EXPECT_EQ(le32(bytes, 40), 8u);
    int16_t s[4];
    std::memcpy(s, bytes.data() + 44, 8);
    EXPECT_EQ(s[0], 16384);
    EXPECT_EQ(s[1], -16384);
    // Full scale is 32767 on both sides, so the -2.0 sample ends at -32767 and not at -32768.
    EXPECT_EQ(s[2], 32767);
    EXPECT_EQ(s[3], -32767) << "out-of-range samples are clamped";
    std::filesystem::remove(path);
}

TEST(WavFile, AnUnwritablePathIsLoggedAndRefused) {
    LogCapture log;
    const ClipPtr clip = AudioClip::fromFloat("t", 48000, 1, {0.0f});
    EXPECT_FALSE(writeWav(*clip, "/nonexistent-dir/x.wav"));
    EXPECT_TRUE(log.contains("AUDIO: cannot write \"/nonexistent-dir/x.wav\""));
}

TEST(WavFile, AStreamedClipIsLoggedAndRefused) {
    LogCapture log;
    const ClipPtr clip =
        AudioClip::streamed("long", 48000, 1, 1000, [](const std::atomic<bool>&) { return nullptr; });
    const auto path = std::filesystem::temp_directory_path() / "tibble_wav_streamed.wav";
    EXPECT_FALSE(writeWav(*clip, path.string()));
    EXPECT_TRUE(log.contains("AUDIO: clip \"long\" is streamed, not held whole"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "no empty file left behind";
}

}  // namespace
}  // namespace engine
