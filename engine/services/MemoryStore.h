#pragma once
// A key-value store that lives only as long as the object: for tests and throw-away runs, and as
// the stand-in when the save cannot be used (then it says it is not saving, and the game tells the
// player). Safe to use from several threads.

#include "engine/services/KeyValueStore.h"

#include <map>
#include <mutex>
#include <string>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    // ThrowAway: nothing is meant to be kept (tests, QA starts). InsteadOfTheSave: the player's
    // save could not be used, so this run's progress is lost at the end.
    enum class Role { ThrowAway, InsteadOfTheSave };
    explicit MemoryStore(Role role = Role::ThrowAway) : role_(role) {}

    void write(std::span<const StoreWrite> writes) override;
    [[nodiscard]] bool saving() const override { return role_ == Role::ThrowAway; }
    bool retrySaving() override { return saving(); }
    [[nodiscard]] std::optional<Value> read(std::string_view key) const override;

private:
    const Role role_;
    mutable std::mutex mutex_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine
