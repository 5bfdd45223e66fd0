#pragma once
// AudioLibrary: the registry of named clips. The game fills it at start-up (synthesised clips);
// audio sources and authored clip fields find their clips in it by name. A long clip may be added
// before its samples are made (AudioClip::toBeMade: the music takes tens of milliseconds): it is
// found and played at once, its voices holding silent until the samples they reach are made, and
// it is made on a worker once startMaking() is called, so that the making does not compete with
// the first frame. Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRef.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioLibrary {
public:
    // Writes the samples of a clip to be made, in order from its first frame (AudioClip::madeUpTo),
    // and returns early, leaving the clip incomplete, once `stop` is set.
    using Maker = std::function<void(AudioClip& clip, const std::atomic<bool>& stop)>;

    // Adds a clip under its own name, replacing a clip of the same name (voices already playing the
    // old one keep it alive until they end). A null clip is ignored.
    void add(ClipPtr clip);
    // Adds a clip still to be made by `make` under its own name. A null clip is ignored.
    void addToBeMade(std::shared_ptr<AudioClip> clip, Maker make);
    // Adds every clip of another library; clips still to be made are made once for both.
    void addAll(const AudioLibrary& other);
    // Starts making the clips still to be made, each on a worker of its own (without threads, in the
    // browser, at once); a clip made or being made is not made again. A making still running when
    // the last library holding it goes is stopped and waited for.
    void startMaking() const;
    // Makes what is left of every clip and waits until all are complete (tools and tests that read
    // the samples).
    void waitUntilMade() const;

    // The clip with this name, or nullptr.
    [[nodiscard]] ClipPtr find(std::string_view name) const;
    // The clip a reference names, or nullptr (also for an empty reference).
    [[nodiscard]] ClipPtr find(const ClipRef& ref) const { return find(ref.name); }
    [[nodiscard]] bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Names of every clip, sorted.
    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] size_t size() const { return clips_.size(); }

private:
    class Making;  // a clip's maker and its worker, shared by the libraries holding the clip
    struct Entry {
        ClipPtr clip;
        std::shared_ptr<Making> making;  // null for a clip made at once
    };
    std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace engine
