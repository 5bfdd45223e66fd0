#pragma once
// The save in the browser: the page's localStorage, which has every write on disk when the call
// returns (it survives a reload and a closed tab). One item per key, named "tibble/" + key, holding
// "i:" and the decimal int, or "s:" and the text; docs/save-format.md lists the keys. An item that
// is neither (edited by hand, written by another page of the same site) reads as absent, with a log
// line, and is replaced on the next write of its key, like a row of another type in the desktop's
// file. A write of several keys is all or nothing: the batch is first kept whole in one journal item
// ("tibble/#journal"), which a page that closed half-way through replays when it opens. A write the
// browser refuses (storage full) is kept for the run, so reads see what the game wrote, and tried
// again with every later write. Main thread only (the browser has no other).

#include "engine/services/KeyValueStore.h"

#include <map>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class WebStore final : public KeyValueStore {
public:
    // The page's storage; nullptr (with a log line) when the browser refuses it (storage switched off).
    [[nodiscard]] static std::unique_ptr<WebStore> open();

    void write(std::span<const StoreWrite> writes) override;
    [[nodiscard]] bool saving() const override { return unsaved_.empty(); }
    bool retrySaving() override;
    // The value under key; nullopt when absent or not one the game wrote (logged).
    [[nodiscard]] std::optional<Value> read(std::string_view key) const override;

private:
    WebStore() = default;
    // Stores every value not stored yet: the journal, the items, then the journal removed.
    void flush();
    // Puts the batch into storage item by item; false when the browser refused an item.
    bool apply(std::span<const StoreWrite> writes);
    // Replays the journal a page left behind (it closed while writing a batch).
    void replayJournal();

    std::map<std::string, std::optional<std::variant<int, std::string>>, std::less<>> unsaved_;
};

} // namespace engine
