#pragma once
// ClipStreams: the frames of a clip too long to hold whole (the music: 77 s of stereo, 14.7 MB),
// made a short way ahead of where it is played. Every voice playing the clip reads a ring of its
// own (a reader); a producer (a worker, or without threads the main thread's frame) keeps each
// ring filled from a StreamSource of its own, so that two voices of the clip at different frames
// (a restart fading into the new start) both hear what a clip held whole would give them.
//
// A reader counts the frames of its stream from the voice's start, across the clip's loops: frame
// s of the stream is the clip's frame s % frames(), held at ring(reader)[(s % kRingFrames) *
// channels] once made(reader) > s. The producer never writes more than kRingFrames past the frame
// the voice last said it reads from (readFrom), so nothing the voice may still read is overwritten.
//
// Design notes
// - Three threads meet here, and the audio thread takes no lock: it reads made() (acquire) and the
//   ring, and stores readFrom() and ranDry(). claim() and release() (main thread, under the mixer's
//   lock) and the producer take mutex_; the producer holds it only to check the reader and to copy
//   a chunk it has already mixed into the ring (a few microseconds), never while mixing.
// - Restart: a claim counts up `claims`. The producer compares it with the claim its ring holds
//   before it copies a chunk in; a chunk mixed for an earlier claim is dropped, and the stream starts
//   over at the clip's first frame (its source seeks there). made() is set to 0 by claim() itself, so
//   the new voice never reads frames of the old one.
// - Dry ring: a voice that reaches frames not made yet holds silent where it is (Mixer) and says
//   so once (ranDry); the producer logs it, once per claim, and goes on from where it was, which is
//   where the voice waits. Nothing is skipped: the voice resumes on the very frame it stopped at.
// - Loop wrap: the stream never ends; the source wraps to the clip's first frame after its last,
//   mid-chunk if need be, and the voice's laps only move where its frames sit in the stream.
// - Seek: a voice moved on without being heard (Mixer::advance: headless, or before a device plays)
//   says nothing of where it is, so nothing is made for it. Once heard again it says where it
//   reads, past what was made; the producer then seeks its source there instead of making the
//   frames between, and the voice waits a moment for them.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What makes a streamed clip's frames, 16-bit interleaved: in order from any frame, looping (after
// the clip's last frame comes its first). One producer uses it at a time.
class StreamSource {
public:
    virtual ~StreamSource() = default;
    // Moves to a frame of the clip, 0 <= frame < its frames.
    virtual void seek(int64_t frame) = 0;
    // Writes the next out.size() / channels frames and moves past them.
    virtual void read(std::span<int16_t> out) = 0;
};

class ClipStreams {
public:
    // Makes the source of one reader, on the producer's thread when it is first needed. It may return
    // null once `stop` is set (it stopped early).
    using SourceMaker = std::function<std::unique_ptr<StreamSource>(const std::atomic<bool>& stop)>;

    // Voices playing the clip at once (engines of one process share the sound kit's clips, and each
    // engine's music is a voice); a reader's ring is only made once it is first claimed.
    static constexpr int kReaders = 8;
    static constexpr int64_t kRingFrames = int64_t{1} << 16; // 1.4 s at 48 kHz
    static constexpr int64_t kChunkFrames = 4096;            // made at a time
    static constexpr int64_t kLeastTopUp = 1024;             // a ring with less room waits

    ClipStreams(std::string name, int channels, int64_t clipFrames, SourceMaker makeSource);
    ~ClipStreams();
    ClipStreams(const ClipStreams&) = delete;
    ClipStreams& operator=(const ClipStreams&) = delete;

    // Main thread: a reader for a new voice, its stream from the clip's first frame; -1 when every
    // reader is taken. release() gives it back once the voice has ended.
    [[nodiscard]] int claim();
    void release(int reader);

    // Audio thread, for a claimed reader. Frames of its stream made so far.
    [[nodiscard]] int64_t made(int reader) const {
        return readers_[static_cast<size_t>(reader)].made.load(std::memory_order_acquire);
    }
    // The ring; read it only after made(reader) > 0.
    [[nodiscard]] const int16_t* ring(int reader) const {
        return readers_[static_cast<size_t>(reader)].ring.get();
    }
    // The voice reads no frame of its stream before `frame` any more.
    void readFrom(int reader, int64_t frame) {
        readers_[static_cast<size_t>(reader)].readFrom.store(frame, std::memory_order_release);
    }
    // The voice reached frames not made yet, after it had played some.
    void ranDry(int reader) {
        readers_[static_cast<size_t>(reader)].dry.store(true, std::memory_order_relaxed);
    }

    // Producer: tops up every claimed ring as far as its voice allows, a chunk at a time, until
    // `stop` is set. True when anything was made.
    bool topUp(const std::atomic<bool>& stop);
    // Producer: waits until a reader is claimed, wake() is called or, while a reader is claimed,
    // `timeout` passes.
    void waitForWork(std::chrono::milliseconds timeout);
    void wake();
    // The one producer says so before it starts: false when another already did (two producers
    // would race for the rings).
    [[nodiscard]] bool becomeProducer() { return !hasProducer_.exchange(true); }

private:
    struct Reader {
        std::atomic<int64_t> made{0};
        std::atomic<int64_t> readFrom{0};
        std::atomic<bool> dry{false};
        std::unique_ptr<int16_t[]> ring; // made by the producer before its first frame is published
        // Under mutex_:
        bool claimed = false;
        uint32_t claims = 0;
        // The producer's own:
        uint32_t filling = 0;     // the claim the ring holds frames of
        int64_t next = 0;         // the stream frame to make next
        int64_t sourceFrame = -1; // the clip frame the source reads next; -1: not known
        bool loggedDry = false;
        std::unique_ptr<StreamSource> source;
    };

    // One chunk for one reader; false when it has no room (or is not claimed).
    bool topUpOnce(Reader& reader, const std::atomic<bool>& stop);

    std::string name_;
    int channels_;
    int64_t clipFrames_;
    SourceMaker makeSource_;
    std::vector<int16_t> chunk_; // the producer's
    std::array<Reader, kReaders> readers_;
    std::mutex mutex_;
    std::condition_variable work_;
    bool woken_ = false;
    std::atomic<bool> hasProducer_{false};
};

} // namespace engine
