#pragma once
// WavFile: writes a clip as a 16-bit PCM WAV file, so that synthesised sounds can be listened to
// and checked with ordinary audio tools.

#include "engine/audio/AudioClip.h"

#include <string>

namespace engine {

// Writes the clip to `path`; false (and a log line "AUDIO: ...") when the file cannot be written or
// the clip is streamed (write the one made whole: kit::synthesiseMusic).
[[nodiscard]] bool writeWav(const AudioClip& clip, const std::string& path);

} // namespace engine
