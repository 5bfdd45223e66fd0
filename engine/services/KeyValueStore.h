#pragma once
// The persistent key-value store: 32-bit ints and texts by key. It is the only place the game keeps
// anything between runs. Implementations: SqliteStore (desktop; every write committed at once),
// MemoryStore (tests, throw-away QA runs, and the stand-in when the save cannot be used) and
// StoreTransaction (the writes of one event, made together). All may be called from any thread; a
// read followed by a write is not atomic.
//
// Writes never fail as far as the caller can see: a write that storage refuses (a full disk) is
// kept by the store for the rest of the run, so reads see what was written, and saved as soon as
// storage takes it again. saving() tells whether everything written is safe beyond this run.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One write: the key gets the int or the text; nullopt deletes it.
struct StoreWrite {
    std::string key;
    std::optional<std::variant<int, std::string>> value;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    [[nodiscard]] bool hasKey(std::string_view key) const;
    // The int stored under key, or defaultValue when the key is absent or holds a text.
    [[nodiscard]] int getInt(std::string_view key, int defaultValue = 0) const;
    // The text stored under key, or defaultValue when the key is absent or holds an int.
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    // Makes the writes in order, all or nothing: a crash leaves the store with all of them or none.
    virtual void write(std::span<const StoreWrite> writes) = 0;

    // Whether everything written so far is kept beyond this run. False while storage refuses writes
    // and for a store that stands in for a save it cannot use; the game tells the player.
    [[nodiscard]] virtual bool saving() const = 0;
    // Tries again to save what storage refused before; returns saving().
    virtual bool retrySaving() = 0;

    // What a key holds as read: an int, a text, or (monostate) a value of neither kind.
    using Value = std::variant<std::monostate, int, std::string>;
    // The value under key; nullopt when the key is absent.
    [[nodiscard]] virtual std::optional<Value> read(std::string_view key) const = 0;
};

}  // namespace engine
