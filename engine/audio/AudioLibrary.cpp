/*
 * Keeps clips by name and pairs each streamed one with a producer that fills its rings. Adding a
 * clip makes no frames; startMaking() then either launches a worker that alternates topUp() with
 * short waits, or, where background work is deferred, fills the rings once and leaves the rest to
 * the per-frame keepStreamsAhead(). Libraries joined with addAll() share the producer itself, so
 * its worker ends only when the last holder lets go.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

#include <atomic>
#include <chrono>
#include <future>

namespace engine {

namespace {
// How long an idle producer sleeps before it looks at its rings again: a ring a second long has
// room for a chunk again every 85 ms of play.
constexpr std::chrono::milliseconds kProducerNap{20};
} // namespace

class AudioLibrary::Producer {
public:
    explicit Producer(ClipPtr clip) : clip_(std::move(clip)) {}

    // A worker still running is told to stop and waited for.
    ~Producer() {
        // Set before wake(), so that a worker roused from its wait sees it and leaves its loop.
        // The wait that follows is needed because the worker still uses this object and the clip's
        // rings.
        stop_ = true;
        clip_->streams()->wake();
        if (worker_.valid()) worker_.wait();
    }

    void start() {
        if (started_) return;
        started_ = true;
        ClipStreams& streams = *clip_->streams();
        if (!streams.becomeProducer()) {
            log("AUDIO: clip \"", clip_->name(), "\" is made by another library already; add it with addAll");
            return;
        }
        if constexpr (kBackgroundLaunch == std::launch::deferred) {
            (void)streams.topUp(stop_);
        } else {
            worker_ = inBackground([this, &streams] {
                while (!stop_)
                    if (!streams.topUp(stop_)) streams.waitForWork(kProducerNap);
            });
        }
    }

    void keepAhead() {
        if constexpr (kBackgroundLaunch == std::launch::deferred)
            if (started_) (void)clip_->streams()->topUp(stop_);
    }

private:
    ClipPtr clip_;
    std::atomic<bool> stop_{false};
    bool started_ = false;
    std::future<void> worker_;
};

void AudioLibrary::add(ClipPtr clip) {
    if (!clip) return;
    std::string name = clip->name();
    std::shared_ptr<Producer> producer = clip->streams() ? std::make_shared<Producer>(clip) : nullptr;
    // Replacing an entry drops its old producer; if no other library shares it, this call blocks
    // until that worker has ended.
    clips_[std::move(name)] = {std::move(clip), std::move(producer)};
}

void AudioLibrary::addAll(const AudioLibrary& other) {
    for (const auto& [name, entry] : other.clips_)
        clips_[name] = entry;
}

void AudioLibrary::startMaking() const {
    for (const auto& [name, entry] : clips_)
        if (entry.producer) entry.producer->start();
}

void AudioLibrary::keepStreamsAhead() const {
    for (const auto& [name, entry] : clips_)
        if (entry.producer) entry.producer->keepAhead();
}

ClipPtr AudioLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.clip;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

} // namespace engine
