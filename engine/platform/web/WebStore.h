#pragma once
// The save in the browser: the page's localStorage, which has every write on disk when the call
// returns (it survives a reload and a closed tab). One item per key, named "tibble/" + key, holding
// "i:" and the decimal int, or "s:" and the text; docs/save-format.md lists the keys. An item that
// is neither (edited by hand, written by another page of the same site) reads as absent, with a log
// line, and is replaced on the next write of its key, like a row of another type in the desktop's
// file. Main thread only (the browser has no other).

#include "engine/services/KeyValueStore.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class WebStore final : public KeyValueStore {
public:
    // The page's storage; nullptr (with a log line) when the browser refuses it (storage switched off).
    [[nodiscard]] static std::unique_ptr<WebStore> open();

    [[nodiscard]] bool hasKey(std::string_view key) const override;
    [[nodiscard]] int getInt(std::string_view key, int defaultValue = 0) const override;
    void setInt(std::string_view key, int value) override;
    [[nodiscard]] std::string getString(std::string_view key,
                                        std::string_view defaultValue = {}) const override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;

    // What an item holds: an int or a text.
    using Value = std::variant<int, std::string>;

private:
    WebStore() = default;
    // The value under key; nullopt when absent or not one the game wrote (logged).
    [[nodiscard]] std::optional<Value> read(std::string_view key) const;
    void write(std::string_view key, const std::string& item);
};

} // namespace engine
