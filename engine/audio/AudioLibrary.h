#pragma once
// AudioLibrary: the registry of named clips. The game fills it at start-up (synthesised clips);
// audio sources and authored clip fields find their clips in it by name. A clip may be added while
// it is still being made on another thread (the music takes tens of milliseconds): its name is
// known at once and the first find() waits for it. Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRef.h"

#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioLibrary {
public:
    // Adds a clip under its own name, replacing a clip of the same name (voices already playing the
    // old one keep it alive until they end). A null clip is ignored.
    void add(ClipPtr clip);
    // Adds a clip that is still being made, under `name` (the clip's own name once it is there).
    void addLater(std::string name, std::shared_future<ClipPtr> clip);
    // Adds every clip of another library, without waiting for those still being made.
    void addAll(const AudioLibrary& other);
    // The clip with this name, or nullptr.
    [[nodiscard]] ClipPtr find(std::string_view name) const;
    // The clip a reference names, or nullptr (also for an empty reference).
    [[nodiscard]] ClipPtr find(const ClipRef& ref) const { return find(ref.name); }
    [[nodiscard]] bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Names of every clip, sorted.
    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] size_t size() const { return clips_.size(); }

private:
    struct Entry {
        mutable ClipPtr clip;  // null until `later` has been waited for
        std::shared_future<ClipPtr> later;
    };
    std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace engine
