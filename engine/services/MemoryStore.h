#pragma once
// A key-value store that lives only as long as the object: for tests, throw-away runs and as the
// fallback when the store file cannot be opened. Safe to use from several threads.

#include "engine/services/KeyValueStore.h"

#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    [[nodiscard]] bool hasKey(std::string_view key) const override;
    [[nodiscard]] int getInt(std::string_view key, int defaultValue = 0) const override;
    void setInt(std::string_view key, int value) override;
    [[nodiscard]] std::string getString(std::string_view key,
                                        std::string_view defaultValue = {}) const override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine
