#include "engine/audio/AudioLibrary.h"

namespace engine {

void AudioLibrary::add(ClipPtr clip) {
    if (!clip) return;
    std::string name = clip->name();
    clips_[std::move(name)] = {std::move(clip), {}};
}

void AudioLibrary::addLater(std::string name, std::shared_future<ClipPtr> clip) {
    if (clip.valid()) clips_[std::move(name)] = {nullptr, std::move(clip)};
}

void AudioLibrary::addAll(const AudioLibrary& other) {
    for (const auto& [name, entry] : other.clips_) clips_[name] = entry;
}

ClipPtr AudioLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    const Entry& entry = it->second;
    if (!entry.clip && entry.later.valid()) entry.clip = entry.later.get();
    return entry.clip;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine
