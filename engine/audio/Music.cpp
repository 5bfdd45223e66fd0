// The background tune: renders the score of MusicScore into a seamlessly looping stereo clip.
//
// Design notes
// - Every (instrument, pitch) has one sound, as long as its longest use needs, and each note adds a
//   copy of it (with velocity, pan and a release envelope at its note-off). A drum hit is rendered
//   once, whole (a fraction of a second). A tone is made block by block for each copy as the mix
//   reaches it (FmToneMaker), the same samples to the bit: held whole, the tones took 13 MB beside
//   the clip for as long as the mix ran, for about 200 ms less of the worker's time.
// - The echo on the melody is more copies of its notes, later and quieter, panned apart.
// - Seamless loop: the tune is mixed circularly; what rings past the last bar (release tails,
//   echoes) wraps around to the top, exactly as it would when the clip loops.
// - Memory: the tune is never held whole (14.7 MB). It is streamed (ClipStreams): each voice playing
//   it reads a ring of its own a second or so long, which a cursor mixes a chunk at a time, in cache,
//   a short way ahead of it, looping; it is mixed again each time round (about 200 ms of the
//   producer's time per 77 s). A cursor starts anywhere (a seek finds the copies sounding there) and
//   gives the same samples to the bit wherever it started. Beside the rings it takes the drum hits,
//   the release envelopes and a block for each copy sounding (under 1 MB).
// - The tune is made as 16-bit samples: half the memory of float, far below audible noise.

#include "engine/audio/MusicScore.h"
#include "engine/audio/SoundKit.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace engine::kit {

using namespace engine::synth;
using music::Instrument;
using music::Note;

namespace {

constexpr float kMixGain = 0.16f; // puts the tune's peak near 0.35 (about -9 dBFS, under the effects)
constexpr size_t kChunkFrames = 4096;
constexpr float kTailTimeConstants = 5.0f; // a release tail lasts this many time constants (-43 dB)
constexpr float kEchoSeconds[2] = {0.45f, 0.9f};
constexpr float kEchoGain[2] = {0.28f, 0.13f};
constexpr float kEchoPan[2] = {-0.6f, 0.6f};

struct Voice {
    FmTone tone;
    float lowPassHz;      // drums only: the FM voices are soft enough by themselves
    float releaseSeconds; // time constant after note-off; 0: the hit plays out whole
    float hitSeconds;     // drums: fixed length
};

const Voice& voiceOf(Instrument instrument) {
    // clang-format off
    static const std::array<Voice, music::kInstrumentCount> voices = {{
        // Keys: a soft electric piano (harmonic FM with a faint tine).
        {{.ratio = 1.0f, .index = 1.3f, .indexFloor = 0.3f, .indexDecay = 0.35f, .attack = 0.004f, .decay = 1.3f,
          .partialRatio = 4.0f, .partialLevel = 0.06f, .partialDecay = 0.05f}, 4500, 0.09f, 0},
        // Mallet: a marimba-like bar, woody attack, short ring.
        {{.ratio = 4.0f, .index = 1.1f, .indexFloor = 0.0f, .indexDecay = 0.018f, .attack = 0.002f, .decay = 0.45f,
          .partialRatio = 10.0f, .partialLevel = 0.05f, .partialDecay = 0.015f}, 6000, 0.12f, 0},
        // Bass: round, with a little second harmonic so small speakers carry it.
        {{.ratio = 1.0f, .index = 0.9f, .indexFloor = 0.35f, .indexDecay = 0.15f, .attack = 0.006f, .decay = 1.0f,
          .partialRatio = 0, .partialLevel = 0, .partialDecay = 0}, 1400, 0.05f, 0},
        {{}, 3000, 0, 0.32f},  // kick
        {{}, 7000, 0, 0.18f},  // snap
        {{}, 11000, 0, 0.09f}, // shaker
    }};
    // clang-format on
    return voices[static_cast<size_t>(instrument)];
}

bool isDrum(Instrument instrument) {
    return instrument == Instrument::Kick || instrument == Instrument::Snap ||
           instrument == Instrument::Shaker;
}

// One drum hit; `variant` picks the noise so that repeated hits are not identical.
void renderDrum(Instrument instrument, int variant, std::span<float> out, int rate) {
    Noise noise(0x51a7u + 977u * static_cast<uint32_t>(variant) + 31u * static_cast<uint32_t>(instrument));
    if (instrument == Instrument::Kick) {
        addSweptSine(out, rate, 130, 47, 0.028f, 0.001f, 0.11f, 1.0f);
        return;
    }
    if (instrument == Instrument::Snap) {
        BandPass body(1.3f);
        float amp = 1.0f;
        const float step = decayRatio(0.035f, rate);
        for (float& x : out) {
            x = body.process(noise.next(), 1700, rate) * amp;
            amp *= step;
        }
        addSweptSine(out, rate, 2100, 1800, 0.006f, 0.0004f, 0.006f, 0.25f);
        return;
    }
    OnePole low(5000, rate); // shaker: the noise above 5 kHz, swelling in briefly
    const size_t attack = samplesFor(0.006f, rate);
    float amp = 1.0f;
    const float step = decayRatio(0.022f, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = noise.next();
        const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        out[i] = (n - low.process(n)) * amp * rise;
        if (i >= attack) amp *= step;
    }
}

// Samples a note sounds for: its length, then its release tail (a hit: its fixed length).
struct Extent {
    size_t sustain;
    size_t tail;
};

Extent extentOf(const Note& note, int rate, size_t eighth) {
    const Voice& voice = voiceOf(note.instrument);
    if (isDrum(note.instrument)) return {samplesFor(voice.hitSeconds, rate), 0};
    return {static_cast<size_t>(note.length) * eighth,
            samplesFor(voice.releaseSeconds * kTailTimeConstants, rate)};
}

using SoundKey = std::pair<Instrument, int>;

// What the notes of one (instrument, pitch) play: a drum hit rendered whole, or a tone made as it
// is mixed (its maker at the first block, copied by each note).
struct NoteSound {
    std::vector<float> hit;
    std::optional<FmToneMaker> tone;
};

struct NoteSounds {
    std::map<SoundKey, NoteSound> sounds;
    std::array<std::vector<float>, music::kInstrumentCount> release; // note-off envelopes
};

// Frames of one eighth note of the score.
size_t eighthFrames(const music::Score& score, int rate) {
    return static_cast<size_t>(std::lround(30.0 / score.bpm * rate));
}

// Stops early, leaving the sounds incomplete, once `stop` is set.
NoteSounds prepareSounds(const music::Score& score, int rate, size_t eighth, const std::atomic<bool>& stop) {
    std::map<SoundKey, size_t> longest;
    for (const Note& note : score.notes) {
        const Extent e = extentOf(note, rate, eighth);
        size_t& n = longest[{note.instrument, note.pitch}];
        n = std::max(n, e.sustain + e.tail);
    }
    NoteSounds sounds;
    for (const auto& [key, length] : longest) {
        if (stop) return sounds;
        const Voice& voice = voiceOf(key.first);
        NoteSound& sound = sounds.sounds[key];
        if (isDrum(key.first)) {
            sound.hit.assign(length, 0.0f);
            renderDrum(key.first, key.second, sound.hit, rate);
            OnePole(voice.lowPassHz, rate).processInPlace(sound.hit);
        } else {
            sound.tone.emplace(rate, noteFrequency(key.second), voice.tone, 1.0f, length);
        }
    }
    for (int i = 0; i < music::kInstrumentCount; ++i) {
        const Voice& voice = voiceOf(static_cast<Instrument>(i));
        if (voice.releaseSeconds <= 0) continue;
        std::vector<float>& env = sounds.release[static_cast<size_t>(i)];
        env.resize(samplesFor(voice.releaseSeconds * kTailTimeConstants, rate));
        fillExponential(env, 1.0f, decayRatio(voice.releaseSeconds, rate));
        for (size_t k = 0; k < env.size(); ++k) // reach exact silence at the end of the tail
            env[k] *= 1.0f - static_cast<float>(k) / static_cast<float>(env.size());
    }
    return sounds;
}

// Small, repeatable deviations so that the band does not sound like a machine.
float humanise(size_t index, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(index) * 2654435761u ^ salt;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffff) / 65535.0f * 2.0f - 1.0f; // -1 .. 1
}

// One stretch of a note copy in the tune: `count` samples of its sound from sample `from` (times
// env, when given) added from frame `at`, never across the loop point (a copy that crosses it is
// split in two).
struct Segment {
    const NoteSound* sound;
    size_t from;
    const float* env;
    size_t at;
    size_t count;
    float left;
    float right;
};

void addSegments(std::vector<Segment>& out, size_t frames, size_t start, const NoteSound& sound, size_t from,
                 const float* env, size_t count, float left, float right) {
    while (count > 0) {
        const size_t at = start % frames;
        const size_t n = std::min(count, frames - at);
        out.push_back({&sound, from, env, at, n, left, right});
        from += n;
        if (env) env += n;
        start = at + n;
        count -= n;
    }
}

void addNote(std::vector<Segment>& out, size_t frames, const NoteSounds& sounds, const Note& note,
             long long startFrame, float gain, float pan, int rate, size_t eighth) {
    const NoteSound& sound = sounds.sounds.at({note.instrument, note.pitch});
    const Extent e = extentOf(note, rate, eighth);
    const auto length = static_cast<long long>(frames);
    const auto start = static_cast<size_t>(((startFrame % length) + length) % length);
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.785398163f; // constant power
    const float left = std::cos(angle) * gain;
    const float right = std::sin(angle) * gain;
    addSegments(out, frames, start, sound, 0, nullptr, e.sustain, left, right);
    if (e.tail > 0)
        addSegments(out, frames, start + e.sustain, sound, e.sustain,
                    sounds.release[static_cast<size_t>(note.instrument)].data(), e.tail, left, right);
}

// Every note copy of the tune, echoes included, as segments sorted by where they start.
std::vector<Segment> arrange(const music::Score& score, const NoteSounds& sounds, size_t frames, int rate,
                             size_t eighth) {
    std::vector<Segment> segments;
    segments.reserve(score.notes.size() * 6);
    const auto jitter = static_cast<float>(samplesFor(0.004f, rate));
    for (size_t i = 0; i < score.notes.size(); ++i) {
        const Note& note = score.notes[i];
        const long long onGrid = static_cast<long long>(note.start) * static_cast<long long>(eighth);
        const bool downbeat = note.start % 8 == 0;
        const long long start = onGrid + (downbeat ? 0 : std::lround(jitter * humanise(i, 0x1234)));
        const float velocity = note.velocity * (1.0f + 0.08f * humanise(i, 0xbeef));
        addNote(segments, frames, sounds, note, start, velocity, note.pan, rate, eighth);
        if (!note.echo) continue;
        for (int tap = 0; tap < 2; ++tap)
            addNote(segments, frames, sounds, note,
                    start + static_cast<long long>(samplesFor(kEchoSeconds[tap], rate)),
                    velocity * kEchoGain[tap], kEchoPan[tap], rate, eighth);
    }
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& b) { return a.at < b.at; });
    return segments;
}

// A segment being mixed: hands out its sound's samples in order, making a tone's a block at a time.
class SegmentPlay {
public:
    explicit SegmentPlay(const Segment& segment) : segment_(segment), tone_(segment.sound->tone) {}

    [[nodiscard]] const Segment& segment() const { return segment_; }

    // Samples of the sound from `index` on, as many as follow in one piece (at most n); index
    // never goes back.
    std::span<const float> samples(size_t index, size_t n) {
        if (!tone_) return {segment_.sound->hit.data() + index, n};
        constexpr size_t kBlock = FmToneMaker::kBlock;
        const size_t blockStart = index / kBlock * kBlock;
        if (blockStart != blockStart_) {
            tone_->skipTo(index / kBlock);
            block_.fill(0.0f);
            tone_->addNextBlock(block_.data());
            blockStart_ = blockStart;
        }
        return {block_.data() + (index - blockStart), std::min(n, blockStart + kBlock - index)};
    }

private:
    const Segment& segment_;
    std::optional<FmToneMaker> tone_;
    std::array<float, FmToneMaker::kBlock> block_{};
    size_t blockStart_ = SIZE_MAX;
};

// Adds the part of a segment that falls in the chunk [chunkStart, chunkStart + chunkFrames).
void addToChunk(SegmentPlay& play, size_t chunkStart, size_t chunkFrames, float* left, float* right) {
    const Segment& s = play.segment();
    size_t from = std::max(s.at, chunkStart);
    const size_t to = std::min(s.at + s.count, chunkStart + chunkFrames);
    while (from < to) {
        const std::span<const float> in = play.samples(s.from + (from - s.at), to - from);
        const size_t n = in.size();
        float* l = left + (from - chunkStart);
        float* r = right + (from - chunkStart);
        if (s.env) {
            const float* e = s.env + (from - s.at);
            for (size_t i = 0; i < n; ++i) {
                const float x = in[i] * e[i];
                l[i] += x * s.left;
                r[i] += x * s.right;
            }
        } else {
            for (size_t i = 0; i < n; ++i) {
                l[i] += in[i] * s.left;
                r[i] += in[i] * s.right;
            }
        }
        from += n;
    }
}

int16_t roundToInt16(float x) {
    return static_cast<int16_t>(static_cast<int32_t>(x + std::copysign(0.5f, x)));
}

// Converts mixed frames to 16-bit samples, interleaving them. `fits` says every value is within
// 16 bits already, which lets the loop skip the clamping and vectorise.
void toInt16(const float* left, const float* right, size_t n, float gain, bool fits, int16_t* out) {
    if (fits) {
        for (size_t i = 0; i < n; ++i) {
            out[2 * i] = roundToInt16(left[i] * gain);
            out[2 * i + 1] = roundToInt16(right[i] * gain);
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = roundToInt16(std::clamp(left[i] * gain, -32767.0f, 32767.0f));
        out[2 * i + 1] = roundToInt16(std::clamp(right[i] * gain, -32767.0f, 32767.0f));
    }
}

// Everything the tune is mixed from, made once for every stream of it: the note sounds and the
// arrangement of their copies.
struct Arrangement {
    size_t frames = 0;
    NoteSounds sounds;
    std::vector<Segment> segments; // sorted by where they start
};

// Null once `stop` is set (it stopped early).
std::shared_ptr<const Arrangement> arrangeMusic(int sampleRate, const std::atomic<bool>& stop) {
    const music::Score score = music::backgroundScore();
    const size_t eighth = eighthFrames(score, sampleRate);
    auto arrangement = std::make_shared<Arrangement>();
    arrangement->frames = eighth * static_cast<size_t>(score.eighths());
    arrangement->sounds = prepareSounds(score, sampleRate, eighth, stop);
    if (stop) return nullptr;
    arrangement->segments = arrange(score, arrangement->sounds, arrangement->frames, sampleRate, eighth);
    return arrangement;
}

// The tune mixed as it is read, from any frame. Mixed a chunk at a time (the chunk stays in cache),
// at the gain that puts the tune's peak where it belongs (the sound kit's test holds a changed
// score to it). Each sample is the sum of the segment copies sounding at it, added in the order of
// the arrangement wherever a read starts or a chunk ends: the same to the bit from any frame.
class MusicCursor final : public StreamSource {
public:
    explicit MusicCursor(std::shared_ptr<const Arrangement> arrangement)
        : arrangement_(std::move(arrangement)) {}

    void seek(int64_t frame) override {
        const std::vector<Segment>& segments = arrangement_->segments;
        position_ = static_cast<size_t>(frame);
        playing_.clear();
        next_ = static_cast<size_t>(std::partition_point(segments.begin(), segments.end(),
                                                         [&](const Segment& s) { return s.at < position_; }) -
                                    segments.begin());
        for (size_t i = 0; i < next_; ++i) // the copies still sounding, in their order
            if (segments[i].at + segments[i].count > position_)
                playing_.push_back(std::make_unique<SegmentPlay>(segments[i]));
    }

    void read(std::span<int16_t> out) override {
        const size_t frames = arrangement_->frames;
        for (size_t done = 0; done < out.size() / 2;) {
            if (position_ == frames) seek(0); // every copy has ended at the loop point: it is split there
            const size_t n = std::min({kChunkFrames, out.size() / 2 - done, frames - position_});
            mixChunk(n, &out[2 * done]);
            done += n;
        }
    }

private:
    void mixChunk(size_t n, int16_t* out) {
        const std::vector<Segment>& segments = arrangement_->segments;
        left_.fill(0.0f);
        right_.fill(0.0f);
        while (next_ < segments.size() && segments[next_].at < position_ + n)
            playing_.push_back(std::make_unique<SegmentPlay>(segments[next_++]));
        for (const auto& play : playing_)
            addToChunk(*play, position_, n, left_.data(), right_.data());
        position_ += n;
        std::erase_if(playing_, [&](const auto& play) {
            return play->segment().at + play->segment().count <= position_;
        });
        const float chunkPeak = std::max(peak(std::span<const float>(left_).first(n)),
                                         peak(std::span<const float>(right_).first(n)));
        toInt16(left_.data(), right_.data(), n, kMixGain * 32767.0f, chunkPeak * kMixGain < 1.0f, out);
    }

    std::shared_ptr<const Arrangement> arrangement_;
    size_t position_ = 0; // the frame mixed next
    size_t next_ = 0;     // the first segment not yet started
    std::vector<std::unique_ptr<SegmentPlay>> playing_;
    std::array<float, kChunkFrames> left_{};
    std::array<float, kChunkFrames> right_{};
};

int64_t musicFrames(int sampleRate) {
    const music::Score score = music::backgroundScore();
    return static_cast<int64_t>(eighthFrames(score, sampleRate)) * score.eighths();
}

} // namespace

ClipPtr streamedMusic(int sampleRate) {
    // The arrangement is made by the first stream that needs it, on the producer's thread (the only
    // one that calls this maker), and shared by the streams after it.
    auto shared = std::make_shared<std::shared_ptr<const Arrangement>>();
    return AudioClip::streamed(
        kMusic, sampleRate, 2, musicFrames(sampleRate),
        [sampleRate, shared](const std::atomic<bool>& stop) -> std::unique_ptr<StreamSource> {
            if (!*shared) *shared = arrangeMusic(sampleRate, stop);
            if (!*shared) return nullptr;
            return std::make_unique<MusicCursor>(*shared);
        });
}

ClipPtr synthesiseMusic(int sampleRate) {
    if (!AudioClip::supportedRate(sampleRate))
        return AudioClip::fromInt16(kMusic, sampleRate, 2, {}); // refused, logged
    const std::atomic<bool> never{false};
    MusicCursor cursor(arrangeMusic(sampleRate, never));
    std::vector<int16_t> samples(2 * static_cast<size_t>(musicFrames(sampleRate)));
    cursor.read(samples);
    return AudioClip::fromInt16(kMusic, sampleRate, 2, std::move(samples));
}

} // namespace engine::kit
