/*
 * Calls such as setPaused() and stop() only set flags on a voice under the mutex; the next block
 * turns those flags into a target gain, and render() ramps towards it while it reads and steps
 * through the clip. The voices are summed, scaled by the master gain and then limited. A slot goes
 * from free to sounding to finished, and is free again once letGo() has taken its clip. Apart from
 * mixBlock(), the private helpers do not lock: their callers hold the mutex, which is not
 * recursive, so a public method must not call another while holding it.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Frame {
    float left;
    float right;
};

// Where a voice reads its clip's frames: the clip's own samples, or for a streamed clip its
// reader's ring, where frame f of the clip in the voice's current lap is the stream's frame
// lapStart + f, at (lapStart + f) % kRingFrames.
struct Samples {
    const float* floats = nullptr;
    const int16_t* ints = nullptr;
    uint64_t mask = ~uint64_t{0}; // the ring's frames - 1; all ones for a clip held whole
    bool ring = false;            // a streamed clip: its laps move on in the stream (heard or not)
};

template <SampleFormat F, int C>
Frame readFrame(const Samples& in, int64_t lapStart, int64_t frame) {
    // The mask stands in for a modulo, which needs a ring length that is a power of two. For a
    // clip held whole, lapStart stays 0 and the mask changes nothing.
    const size_t at = static_cast<size_t>(static_cast<uint64_t>(lapStart + frame) & in.mask) * C;
    float a = 0;
    float b = 0;
    if constexpr (F == SampleFormat::Float32) {
        a = in.floats[at];
        b = C == 2 ? in.floats[at + 1] : a;
    } else {
        constexpr float scale = 1.0f / 32768.0f;
        a = static_cast<float>(in.ints[at]) * scale;
        b = C == 2 ? static_cast<float>(in.ints[at + 1]) * scale : a;
    }
    return {a, b};
}

// How far one voice got in one buffer.
enum class RenderEnd { Running, ClipEnded, Silenced };

// The moving parts of a voice while it is rendered.
struct Cursor {
    // The three references point into the Voice, so progress outlives the block; the other fields
    // are fixed for one mixVoice() call.
    uint64_t& position;
    float& gain;
    int64_t& lapStart;
    uint64_t step;
    float target;   // gain the ramp heads for
    float rampStep; // largest gain change per frame
    bool hold;      // stop advancing once the gain is 0 (paused, stopping, game sound paused)
    bool loop;
};

// Adds the voice's sample at its position, scaled by its gain, to one stereo output frame.
template <SampleFormat F, int C>
void accumulate(const Samples& in, int64_t length, const Cursor& c, float* out) {
    // The high half is the frame and the low half the way to the next one: 0x280000000 lies midway
    // between frames 2 and 3.
    const int64_t index = static_cast<int64_t>(c.position >> 32);
    const uint32_t fraction = static_cast<uint32_t>(c.position);
    Frame s = readFrame<F, C>(in, c.lapStart, index);
    // On a whole frame the neighbour is not read at all, so a clip at the output rate comes
    // through without interpolation.
    if (fraction != 0) {
        int64_t next = index + 1;
        // Past the last frame: the first, which on a ring is the next lap's (it follows in the stream).
        if (next >= length) next = !c.loop ? index : in.ring ? next : 0;
        const Frame s1 = readFrame<F, C>(in, c.lapStart, next);
        const float t = static_cast<float>(fraction) * (1.0f / 4294967296.0f);
        s.left += (s1.left - s.left) * t;
        s.right += (s1.right - s.right) * t;
    }
    out[0] += s.left * c.gain;
    out[1] += s.right * c.gain;
}

// With a null `out` the voice moves on exactly as it would while sounding, without reading a sample.
template <SampleFormat F, int C>
RenderEnd render(const Samples& in, int64_t length, Cursor& c, float* out, int frames) {
    // The length must not be 0, or the wrap below would divide by zero; play() refuses empty
    // clips.
    const uint64_t end = static_cast<uint64_t>(length) << 32;
    for (int i = 0; i < frames; ++i) {
        const float towards = c.target - c.gain;
        // Snapping to the target within the last step prevents overshoot and makes the gain land
        // on exactly 0, which the hold test below depends on. At 48000 Hz a step is 1/192, so a
        // full fade takes 192 frames.
        c.gain = std::fabs(towards) <= c.rampStep ? c.target : c.gain + std::copysign(c.rampStep, towards);
        // Returns before the position moves, so a resumed voice continues with the frame it would
        // have read next.
        if (c.hold && c.gain <= 0.0f) return RenderEnd::Silenced;
        if (out) accumulate<F, C>(in, length, c, out + 2 * i);
        c.position += c.step;
        if (c.position >= end) {
            if (!c.loop) return RenderEnd::ClipEnded;
            // Keeps the overshoot instead of restarting at 0, so loops do not drift: in a clip of
            // 100 frames, position 100.5 becomes 0.5.
            c.position %= end;
            if (in.ring) c.lapStart += length;
        }
    }
    return RenderEnd::Running;
}

// The most frames mixed in one go; well under a ring's length (see the design notes).
constexpr int kMixBlock = 4096;

} // namespace

// outputRate_ is declared before limiter_, so the limiter is built with the clamped rate.
Mixer::Mixer(int outputRate) : outputRate_(std::max(outputRate, 1)), limiter_(outputRate_) {
    rampStep_ = 1.0f / (kRampSeconds * static_cast<float>(outputRate_));
}

Mixer::~Mixer() {
    for (Voice& v : voices_)
        (void)letGo(v);
}

ClipPtr Mixer::letGo(Voice& v) {
    // The reader goes back first, because its ClipStreams is reached through the clip that is
    // moved out below. Returning the clip lets the caller decide when it is destroyed.
    if (v.reader >= 0) v.clip->streams()->release(v.reader);
    v.reader = -1;
    return std::move(v.clip);
}

void Mixer::setOutputRate(int outputRate) {
    std::lock_guard lock(mutex_);
    outputRate_ = std::max(outputRate, 1);
    rampStep_ = 1.0f / (kRampSeconds * static_cast<float>(outputRate_));
    limiter_.setSampleRate(outputRate_);
    // Positions count clip frames, so they stay valid at the new rate; only the step per output
    // frame changes.
    for (Voice& v : voices_)
        if (v.clip) v.step = stepFor(*v.clip);
}

int Mixer::outputRate() const {
    std::lock_guard lock(mutex_);
    return outputRate_;
}

uint32_t Mixer::newGroup() {
    std::lock_guard lock(mutex_);
    // Counting starts at 1, which keeps a fresh group apart from the default group 0.
    return nextGroup_++;
}

uint64_t Mixer::stepFor(const AudioClip& clip) const {
    // Shifting before dividing keeps the fraction: a 24000 Hz clip on a 48000 Hz output steps by 1
    // << 31, half a frame.
    return (static_cast<uint64_t>(clip.sampleRate()) << 32) / static_cast<uint64_t>(outputRate_);
}

VoiceId Mixer::play(ClipPtr clip, const VoiceParams& params) {
    if (!clip || clip->frames() == 0) return {};
    // Must stay above the lock: locals are destroyed in reverse order, so this array outlives it
    // and freeing a clip does not hold up the audio thread.
    std::array<ClipPtr, kMaxVoices> released; // freed after the lock is dropped
    std::lock_guard lock(mutex_);
    // Comes before the reader is claimed, since cutting an old voice may give back the very reader
    // this one needs.
    const int slot = claimSlot(released);
    if (slot < 0) {
        // The flag is not reset, so the message appears once per mixer however often play() fails
        // this way.
        if (!warnedFull_) log("AUDIO: no free voice for clip \"", clip->name(), "\": every voice loops");
        warnedFull_ = true;
        return {};
    }
    Voice& v = voices_[static_cast<size_t>(slot)];
    const int reader = clip->streams() ? clip->streams()->claim() : -1;
    if (clip->streams() && reader < 0) {
        if (!warnedReaders_)
            log("AUDIO: clip \"", clip->name(), "\" already plays on ", ClipStreams::kReaders,
                " voices: not started again");
        warnedReaders_ = true;
        return {};
    }
    // Read before the slot is wiped below, so that ids of its earlier voices no longer match. 0
    // marks a null id, so the count wraps from 0xFFFFFFFF to 1.
    const uint32_t generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v = Voice{};
    v.generation = generation;
    v.reader = reader;
    // Has to precede the move on the next line, after which clip can no longer be read.
    v.step = stepFor(*clip);
    v.clip = std::move(clip);
    v.startOrder = ++startCounter_;
    v.group = params.group;
    v.volume = std::max(params.volume, 0.0f);
    // With the game sound paused the voice starts silent and held at frame 0, then ramps up from
    // there once the switch goes off.
    v.gain = gameSoundPaused_ ? 0.0f : v.volume;
    v.loop = params.loop;
    return {static_cast<uint32_t>(slot), generation};
}

// Takes the first slot that is free or finished, and cuts a voice only if there is none. Paused
// and fading one-shots can be cut too; the result is -1 when every slot holds an unfinished loop.
// Clips go into `released` so that the caller can free them after unlocking.
int Mixer::claimSlot(std::array<ClipPtr, kMaxVoices>& released) {
    int oldestOneShot = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.clip) return i;
        if (v.finished) {
            released[static_cast<size_t>(i)] = letGo(v);
            return i;
        }
        if (!v.loop &&
            (oldestOneShot < 0 || v.startOrder < voices_[static_cast<size_t>(oldestOneShot)].startOrder))
            oldestOneShot = i;
    }
    if (oldestOneShot >= 0)
        released[static_cast<size_t>(oldestOneShot)] = letGo(voices_[static_cast<size_t>(oldestOneShot)]);
    return oldestOneShot;
}

// The gate for every call that takes an id: a stale, fading or ended voice gives null, so the call
// does nothing. A voice that is stopping therefore cannot be resumed or have its volume changed.
Mixer::Voice* Mixer::find(VoiceId id) {
    if (id.isNull() || id.index >= kMaxVoices) return nullptr;
    Voice& v = voices_[id.index];
    if (!v.clip || v.finished || v.stopping || v.generation != id.generation) return nullptr;
    return &v;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

VoiceState Mixer::stateOf(const Voice& v) {
    // The game-sound switch is not consulted, so a voice it holds still reports Playing.
    if (!v.clip || v.finished || v.stopping) return VoiceState::Stopped;
    return v.paused ? VoiceState::Paused : VoiceState::Playing;
}

void Mixer::setPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->paused = paused;
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) {
        // The voice counts as stopped from here on, though its slot stays taken until the fade
        // ends in mixVoice().
        v->stopping = true;
        if (v->gain <= 0.0f) v->finished = true; // already silent: nothing to fade
    }
}

void Mixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->volume = std::max(volume, 0.0f);
}

void Mixer::setLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->loop = loop;
}

void Mixer::setGroupPaused(uint32_t group, bool paused) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (stateOf(v) != VoiceState::Stopped && v.group == group) v.paused = paused;
}

void Mixer::stopGroup(uint32_t group) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (stateOf(v) != VoiceState::Stopped && v.group == group) {
            v.stopping = true;
            if (v.gain <= 0.0f) v.finished = true;
        }
}

VoiceState Mixer::state(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v ? stateOf(*v) : VoiceState::Stopped;
}

int64_t Mixer::position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v ? static_cast<int64_t>(v->position >> 32) : 0;
}

void Mixer::snapshot(std::vector<VoiceInfo>& out) const {
    // Done before locking, so that the clips held by the previous snapshot are dropped outside the
    // mutex.
    out.clear();
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        const VoiceState s = stateOf(v);
        if (s == VoiceState::Stopped) continue;
        out.push_back({{static_cast<uint32_t>(i), v.generation},
                       v.clip,
                       s,
                       v.loop,
                       v.volume,
                       v.group,
                       static_cast<int64_t>(v.position >> 32)});
    }
}

int Mixer::activeVoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return stateOf(v) != VoiceState::Stopped; }));
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::max(volume, 0.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void Mixer::setGameSoundPaused(bool paused) {
    std::lock_guard lock(mutex_);
    // Each voice keeps its own paused flag, so one that was paused individually stays held when
    // the switch goes off.
    gameSoundPaused_ = paused;
}

bool Mixer::gameSoundPaused() const {
    std::lock_guard lock(mutex_);
    return gameSoundPaused_;
}

void Mixer::mixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    Samples in{clip.floatSamples().data(), clip.int16Samples().data()};
    if (ClipStreams* streams = clip.streams()) {
        // Where nothing is heard (advance) there is nothing to wait for: the voice keeps the game's
        // time, and the ring catches up with it once it is heard again.
        in.ring = true;
        if (!out) {
            v.unheard = true;
        } else {
            // The position restarts with each lap while the stream runs on: at frame 10 of the
            // third lap of a 1000-frame clip, lapStart is 2000 and reading starts at 2010.
            const int64_t at = v.lapStart + static_cast<int64_t>(v.position >> 32);
            streams->readFrom(v.reader, at);
            // Deliberately not wrapped at the clip's end, because the frames beyond it are the
            // next lap's and follow directly in the stream.
            const uint64_t last = v.position + v.step * static_cast<uint64_t>(frames);
            const int64_t reach =
                v.lapStart + static_cast<int64_t>(last >> 32) + 2; // the frame after, to interpolate
            const int64_t made = streams->made(v.reader);
            // The block is all or nothing: if one frame is lacking, position and gain stay put and
            // the voice tries again from the same frame. Running dry is reported only for a voice
            // that had frames and was not moved on by advance() since it was last mixed, so
            // neither a starting stream nor one catching up counts.
            if (made < reach) {
                if (v.stopping)
                    v.finished = true; // silent already: nothing to fade
                else if (made > 0 && !v.unheard)
                    streams->ranDry(v.reader);
                return;
            }
            v.unheard = false;
            in = {nullptr, streams->ring(v.reader), static_cast<uint64_t>(ClipStreams::kRingFrames - 1),
                  true};
        }
    }
    // Any of the three reasons sends the gain to 0 but leaves v.volume alone, so the ramp knows
    // where to return.
    const bool hold = v.paused || v.stopping || gameSoundPaused_;
    Cursor c{v.position, v.gain, v.lapStart, v.step, hold ? 0.0f : v.volume, rampStep_, hold, v.loop};
    const int64_t length = clip.frames();
    RenderEnd end = RenderEnd::Running;
    // Format and channel count are settled once per block, which keeps those tests out of the
    // per-frame loop.
    if (clip.format() == SampleFormat::Float32)
        end = clip.channels() == 1 ? render<SampleFormat::Float32, 1>(in, length, c, out, frames)
                                   : render<SampleFormat::Float32, 2>(in, length, c, out, frames);
    else
        end = clip.channels() == 1 ? render<SampleFormat::Int16, 1>(in, length, c, out, frames)
                                   : render<SampleFormat::Int16, 2>(in, length, c, out, frames);
    // Silence alone does not end a voice: a paused one keeps its slot and position.
    if (end == RenderEnd::ClipEnded || (end == RenderEnd::Silenced && v.stopping)) v.finished = true;
}

void Mixer::mix(float* out, int frames) {
    // Each block takes the lock anew, so the main thread can get in between: 10000 frames become
    // 4096, 4096 and 1808.
    for (int done = 0; done < frames; done += kMixBlock)
        mixBlock(out + 2 * static_cast<size_t>(done), std::min(kMixBlock, frames - done));
}

void Mixer::mixBlock(float* out, int frames) {
    // Voices add to the buffer, so it has to start at zero; it belongs to the caller and needs no
    // lock.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.clip && !v.finished) mixVoice(v, out, frames);
    // Scaling comes before the limiter, so a master volume above 1 is still kept under the
    // ceiling.
    for (int i = 0; i < frames; ++i) {
        rampMasterGain();
        out[2 * i] *= masterGain_;
        out[2 * i + 1] *= masterGain_;
    }
    limiter_.process(out, frames);
}

void Mixer::advance(int frames) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.clip && !v.finished) mixVoice(v, nullptr, frames);
    // The master ramp moves on as well, so a later mix() starts at the gain it would have reached;
    // the limiter's gain stays as it was.
    for (int i = 0; i < frames; ++i)
        rampMasterGain();
}

void Mixer::rampMasterGain() {
    const float towards = masterVolume_ - masterGain_;
    // Called once per output frame, so the master volume changes at the same rate as a voice's
    // gain.
    masterGain_ =
        std::fabs(towards) <= rampStep_ ? masterVolume_ : masterGain_ + std::copysign(rampStep_, towards);
}

void Mixer::releaseFinished() {
    std::array<ClipPtr, kMaxVoices> released; // freed after the lock is dropped
    std::lock_guard lock(mutex_);
    // Until this runs or play() reuses the slot, a finished voice still holds its clip and its
    // reader, which can leave a streamed clip without a reader for a new voice.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].clip && voices_[i].finished) released[i] = letGo(voices_[i]);
}

} // namespace engine
