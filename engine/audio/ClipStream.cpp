#include "engine/audio/ClipStream.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

ClipStreams::ClipStreams(std::string name, int channels, int64_t clipFrames, SourceMaker makeSource)
    : name_(std::move(name)), channels_(channels), clipFrames_(clipFrames),
      makeSource_(std::move(makeSource)), chunk_(static_cast<size_t>(kChunkFrames * channels)) {}

ClipStreams::~ClipStreams() = default;

int ClipStreams::claim() {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < readers_.size(); ++i) {
        Reader& r = readers_[i];
        if (r.claimed) continue;
        r.claimed = true;
        ++r.claims;
        r.readFrom.store(0, std::memory_order_relaxed);
        r.made.store(0, std::memory_order_release);
        r.dry.store(false, std::memory_order_relaxed);
        woken_ = true;
        work_.notify_one();
        return static_cast<int>(i);
    }
    return -1;
}

void ClipStreams::release(int reader) {
    std::lock_guard lock(mutex_);
    readers_[static_cast<size_t>(reader)].claimed = false;
}

void ClipStreams::wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    work_.notify_one();
}

void ClipStreams::waitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const auto woken = [this] { return woken_; };
    // With no voice to keep ahead only a claim or wake() brings work: the producer sleeps until then
    // instead of looking again every nap while the music is off.
    if (std::any_of(readers_.begin(), readers_.end(), [](const Reader& r) { return r.claimed; }))
        work_.wait_for(lock, timeout, woken);
    else
        work_.wait(lock, woken);
    woken_ = false;
}

bool ClipStreams::topUp(const std::atomic<bool>& stop) {
    bool made = false;
    for (Reader& r : readers_)
        while (!stop && topUpOnce(r, stop))
            made = true;
    return made;
}

bool ClipStreams::topUpOnce(Reader& r, const std::atomic<bool>& stop) {
    std::unique_lock lock(mutex_);
    if (!r.claimed) return false;
    if (r.filling != r.claims) { // a new voice: its stream starts at the clip's first frame
        r.filling = r.claims;
        r.next = 0;
        r.loggedDry = false;
    }
    const uint32_t claim = r.claims;
    const int64_t readFrom = r.readFrom.load(std::memory_order_acquire);
    if (r.dry.exchange(false, std::memory_order_relaxed) && !r.loggedDry) {
        r.loggedDry = true;
        log("AUDIO: clip \"", name_, "\" was not made in time; its voice holds silent until it is");
    }
    // A voice that moved on unheard is met where it reads now, not by making the frames between.
    const int64_t from = std::max(r.next, readFrom);
    const int64_t room = readFrom + kRingFrames - from;
    if (room < kLeastTopUp) return false;
    lock.unlock();

    if (!r.source) r.source = makeSource_(stop);
    if (!r.source) return false;
    if (!r.ring) r.ring = std::make_unique<int16_t[]>(static_cast<size_t>(kRingFrames * channels_));
    const int64_t frame = from % clipFrames_;
    if (r.sourceFrame != frame) r.source->seek(frame);
    const int64_t n = std::min(room, kChunkFrames);
    const auto samples = static_cast<size_t>(n * channels_);
    r.source->read(std::span<int16_t>(chunk_).first(samples));
    r.sourceFrame = (frame + n) % clipFrames_;

    lock.lock();
    if (!r.claimed || r.claims != claim) return true; // claimed again meanwhile: the chunk is stale
    // The ring is a power of two long: the chunk lands in at most two pieces.
    const auto at = static_cast<size_t>((from & (kRingFrames - 1)) * channels_);
    const size_t first = std::min(samples, static_cast<size_t>(kRingFrames * channels_) - at);
    std::copy_n(chunk_.begin(), first, r.ring.get() + at);
    std::copy_n(chunk_.begin() + static_cast<std::ptrdiff_t>(first), samples - first, r.ring.get());
    r.next = from + n;
    r.made.store(r.next, std::memory_order_release);
    return true;
}

} // namespace engine
