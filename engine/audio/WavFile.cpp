/*
 * Writes a clip held in memory as a 44-byte WAV header followed by interleaved 16-bit samples. The
 * sizes are worked out from the clip beforehand, so the file is written in one pass without
 * seeking back. Stream errors are checked on opening and once more at the end.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine {

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// Clamping first keeps loud samples from wrapping round. Full scale is symmetric: -1 gives -32767.
int16_t toInt16(float x) {
    const float scaled = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(scaled));
}

} // namespace

bool writeWav(const AudioClip& clip, const std::string& path) {
    if (clip.streams()) {
        log("AUDIO: clip \"", clip.name(), "\" is streamed, not held whole: \"", path, "\" not written");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("AUDIO: cannot write \"", path, "\"");
        return false;
    }
    const auto channels = static_cast<uint16_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<uint32_t>(clip.frames() * channels * 2);
    out.write("RIFF", 4);
    // The 36 bytes are the WAVE tag (4), the format chunk (8 + 16) and the data chunk's header
    // (8).
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (int64_t f = 0; f < clip.frames(); ++f)
        for (int c = 0; c < channels; ++c) {
            // 16-bit clips are copied as they are, without a trip through float.
            const int16_t s = clip.format() == SampleFormat::Int16
                                  ? clip.int16Samples()[static_cast<size_t>(f * channels + c)]
                                  : toInt16(clip.sample(f, c));
            put16(out, static_cast<uint16_t>(s));
        }
    // Pushes out buffered bytes, so a late failure such as a full disk shows in the check below.
    out.flush();
    if (!out) {
        log("AUDIO: cannot write \"", path, "\"");
        return false;
    }
    return true;
}

} // namespace engine
