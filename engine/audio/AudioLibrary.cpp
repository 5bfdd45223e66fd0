#include "engine/audio/AudioLibrary.h"

#include "engine/core/BackgroundWork.h"

#include <future>
#include <mutex>

namespace engine {

class AudioLibrary::Making {
public:
    Making(std::shared_ptr<AudioClip> clip, Maker make) : clip_(std::move(clip)), make_(std::move(make)) {}

    // A making still running is told to stop and waited for.
    ~Making() {
        stop_ = true;
        if (done_.valid()) done_.wait();
    }

    void start() {
        std::call_once(started_, [this] {
            done_ = inBackground([this] { make_(*clip_, stop_); });
            // Without threads (the browser) the work runs once it is waited for: here, after the first
            // frame, rather than when the clip is first looked up, while the scene loads.
            if (kBackgroundLaunch == std::launch::deferred) done_.wait();
        });
    }

    void wait() {
        start();
        done_.wait();
    }

private:
    std::shared_ptr<AudioClip> clip_;
    Maker make_;
    std::atomic<bool> stop_{false};
    std::once_flag started_;
    std::future<void> done_;
};

void AudioLibrary::add(ClipPtr clip) {
    if (!clip) return;
    std::string name = clip->name();
    clips_[std::move(name)] = {std::move(clip), nullptr};
}

void AudioLibrary::addToBeMade(std::shared_ptr<AudioClip> clip, Maker make) {
    if (!clip) return;
    std::string name = clip->name();
    auto making = std::make_shared<Making>(clip, std::move(make));
    clips_[std::move(name)] = {std::move(clip), std::move(making)};
}

void AudioLibrary::addAll(const AudioLibrary& other) {
    for (const auto& [name, entry] : other.clips_)
        clips_[name] = entry;
}

void AudioLibrary::startMaking() const {
    for (const auto& [name, entry] : clips_)
        if (entry.making) entry.making->start();
}

void AudioLibrary::waitUntilMade() const {
    startMaking();
    for (const auto& [name, entry] : clips_)
        if (entry.making) entry.making->wait();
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

}  // namespace engine
