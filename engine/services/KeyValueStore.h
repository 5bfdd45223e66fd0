#pragma once
// The persistent key-value store: 32-bit ints and texts by key. It is the only place the game keeps
// anything between runs. Implementations: SqliteStore (desktop; every write committed at once) and
// MemoryStore (tests, throw-away QA runs). Both may be called from any thread; a read followed by
// a write is not atomic.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    [[nodiscard]] virtual bool hasKey(std::string_view key) const = 0;
    // The int stored under key, or defaultValue when the key is absent or holds a text.
    [[nodiscard]] virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    // The text stored under key, or defaultValue when the key is absent or holds an int.
    [[nodiscard]] virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
};

}  // namespace engine
