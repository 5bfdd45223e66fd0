#pragma once
// AudioLibrary: the registry of named clips. The game fills it at start-up (synthesised clips);
// audio sources and authored clip fields find their clips in it by name. A streamed clip (the
// music, AudioClip::streamed) is found and played at once, its voices holding silent until the
// frames they reach are made; its frames are made once startMaking() is called, so that the making
// does not compete with the first frame, and from then on a short way ahead of each voice playing
// it: on a worker of its own, or without threads (the browser) on the main thread, in
// keepStreamsAhead() each frame. Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRef.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioLibrary {
public:
    // Adds a clip under its own name, replacing a clip of the same name (voices already playing the
    // old one keep it alive until they end). A null clip is ignored.
    void add(ClipPtr clip);
    // Adds every clip of another library; a streamed clip is made by one producer for both. (A
    // streamed clip add()ed to two libraries is made by the first that starts making it; the other
    // logs so.)
    void addAll(const AudioLibrary& other);
    // Starts making the streamed clips' frames; a clip already started is not started again. A
    // producer still running when the last library holding its clip goes is stopped and waited for.
    void startMaking() const;
    // Once a frame, before the sound is mixed: without threads, tops up the streamed clips' rings
    // (once started); with threads their workers do, and this does nothing.
    void keepStreamsAhead() const;

    // The clip with this name, or nullptr.
    [[nodiscard]] ClipPtr find(std::string_view name) const;
    // The clip a reference names, or nullptr (also for an empty reference).
    [[nodiscard]] ClipPtr find(const ClipRef& ref) const { return find(ref.name); }
    [[nodiscard]] bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Names of every clip, sorted.
    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] size_t size() const { return clips_.size(); }

private:
    class Producer; // a streamed clip's producer, shared by the libraries holding the clip
    struct Entry {
        ClipPtr clip;
        std::shared_ptr<Producer> producer; // null for a clip held whole
    };
    std::map<std::string, Entry, std::less<>> clips_;
};

} // namespace engine
