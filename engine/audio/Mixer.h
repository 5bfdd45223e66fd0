#pragma once
// Mixer: plays clips on a fixed set of voices and mixes them into interleaved stereo float frames.
//
// Design notes
// - Two threads meet here. The main thread starts, pauses and stops voices; the audio thread calls
//   mix(). Both take one mutex, held only for a few field writes or one buffer's mix, so neither
//   waits long. mix() never allocates or frees: voices live in a fixed array, and clips of finished
//   voices are let go on the main thread (releaseFinished(), play()).
// - Every voice belongs to a group (an audio source) so that a source can pause or stop its looping
//   voice and its overlapping one-shots together.
// - Gain changes (pause, resume, stop, volume, the game-sound switch) ramp over a few milliseconds
//   so that nothing clicks; a paused voice stops advancing once its ramp reaches silence, and resumes
//   from exactly that frame. A voice starts at full gain: clips carry their own attack.
// - Positions are 32.32 fixed-point frames, so a clip at the output rate is read sample for sample;
//   other rates are resampled linearly.
// - The sum goes through a Limiter: overlapping one-shots never clip.
// - A voice on a streamed clip (the music) claims a reader of its ClipStreams when it starts and
//   gives it back when its slot is let go (main thread); mix() reads that reader's ring, says where
//   it reads from, and holds the voice silent where it is while the frames it reaches are not made.
//   Its laps move where its frames sit in the stream, not where they sit in the clip.
// - mix() works through long buffers a few thousand frames at a time, so that a voice on a ring
//   never waits for more frames than the ring holds.

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// A voice as the main thread knows it; stale once the voice has ended and its slot was reused.
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no voice
    [[nodiscard]] bool isNull() const { return generation == 0; }
    bool operator==(const VoiceId&) const = default;
};

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
    float volume = 1.0f;
    bool loop = false;
    uint32_t group = 0;
};

// What a voice is doing, for state queries and the silent backend.
struct VoiceInfo {
    VoiceId id;
    ClipPtr clip;
    VoiceState state = VoiceState::Stopped;
    bool loop = false;
    float volume = 1.0f;
    uint32_t group = 0;
    int64_t frame = 0; // position in the clip
};

class Mixer {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr float kRampSeconds = 0.004f;

    explicit Mixer(int outputRate = AudioClip::kRate48000);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Output sample rate of mix(); set by the backend when it opens its device.
    void setOutputRate(int outputRate);
    [[nodiscard]] int outputRate() const;

    // A fresh group id for an audio source.
    [[nodiscard]] uint32_t newGroup();

    // Starts a clip from its first frame. When every voice is busy the oldest one-shot is cut;
    // returns a null id (and logs "AUDIO: ...") when the clip is null or every voice loops.
    [[nodiscard]] VoiceId play(ClipPtr clip, const VoiceParams& params);
    // Pauses a voice, or resumes it from the frame where it paused. Stale ids are ignored.
    void setPaused(VoiceId voice, bool paused);
    // Stops a voice (it fades out over the ramp and its slot is then free).
    void stop(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    void setLoop(VoiceId voice, bool loop);
    // The same for every voice of a group.
    void setGroupPaused(uint32_t group, bool paused);
    void stopGroup(uint32_t group);

    [[nodiscard]] VoiceState state(VoiceId voice) const;
    // Frame of its clip the voice has reached (0 for a stopped voice).
    [[nodiscard]] int64_t position(VoiceId voice) const;
    // Playing and paused voices, in slot order.
    void snapshot(std::vector<VoiceInfo>& out) const;
    [[nodiscard]] int activeVoiceCount() const;

    // Master volume (0 = silent, 1 = unchanged), ramped.
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const;
    // The game-sound switch: while it is on every voice holds where it is, silent (an advert screen
    // is in front); switching it off resumes them all.
    void setGameSoundPaused(bool paused);
    [[nodiscard]] bool gameSoundPaused() const;

    // Audio thread: writes `frames` interleaved stereo frames into out (overwriting it).
    void mix(float* out, int frames);
    // Moves every voice on by `frames` exactly as mix() would, without making the sound: for a
    // backend that nothing listens to (headless runs), where mixing would be thrown away. A voice
    // on a streamed clip moves on too, without its frames (mix() holds it until they are made).
    void advance(int frames);

    // Main thread: lets go of the clips of voices that have ended.
    void releaseFinished();

private:
    struct Voice {
        ClipPtr clip; // null: free slot
        uint32_t generation = 0;
        uint64_t position = 0;   // 32.32 fixed-point frame
        uint64_t step = 0;       // per output frame
        uint64_t startOrder = 0; // for stealing the oldest one-shot
        uint32_t group = 0;
        float volume = 1.0f;
        float gain = 0.0f; // ramped towards volume, or 0 while held or stopping
        bool loop = false;
        bool paused = false;
        bool stopping = false;
        bool finished = false; // ended in the audio thread; slot reusable
        int reader = -1;       // streamed clip: the voice's reader of its ClipStreams
        int64_t lapStart = 0;  // streamed clip: the stream frame of the clip's first frame this lap
        bool unheard = false;  // streamed clip: moved on by advance() since it was last mixed
    };

    [[nodiscard]] Voice* find(VoiceId id);
    [[nodiscard]] const Voice* find(VoiceId id) const;
    [[nodiscard]] static VoiceState stateOf(const Voice& v);
    [[nodiscard]] int claimSlot(std::array<ClipPtr, kMaxVoices>& released);
    [[nodiscard]] static ClipPtr letGo(Voice& voice); // the voice's clip, its reader given back
    [[nodiscard]] uint64_t stepFor(const AudioClip& clip) const;
    void mixVoice(Voice& voice, float* out, int frames); // out may be null: see advance()
    void mixBlock(float* out, int frames);
    void rampMasterGain();

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_;
    int outputRate_;
    float rampStep_;
    float masterVolume_ = 1.0f;
    float masterGain_ = 1.0f;
    bool gameSoundPaused_ = false;
    uint32_t nextGroup_ = 1;
    uint64_t startCounter_ = 0;
    bool warnedFull_ = false;
    bool warnedReaders_ = false;
    Limiter limiter_;
};

} // namespace engine
