/*
 * Keeps key/value data in the page's storage, with a map of pending values in front of it. A write
 * first goes into unsaved_, then flush() sends everything pending and empties the map only when
 * the browser took it all. Reads look in unsaved_ before asking storage, so a refused write is
 * still seen. open() replays a leftover journal before handing the store out, so that no read sees
 * a half-written batch.
 */
#include "engine/platform/web/WebStore.h"

#include "engine/core/Log.h"
#include "engine/runtime/PlatformServices.h"
#include "engine/services/MemoryStore.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <vector>
#include <cstdlib>

extern "C" {
int tibble_storage_available();
// The item's text (malloc'd, the caller frees it), or null when there is none.
char* tibble_storage_get(const char* name);
// 0 when the browser refused the write (storage full or switched off).
int tibble_storage_set(const char* name, const char* value);
void tibble_storage_remove(const char* name);
}

namespace engine {

namespace {

constexpr const char* kJournal = "tibble/#journal";

// The name must stay the same between runs: a changed prefix would make existing items read as
// absent.
std::string itemName(std::string_view key) {
    return "tibble/" + std::string(key);
}

using Stored = std::variant<int, std::string>;

// An item's text as a value; nullopt when it is not one the game wrote.
std::optional<Stored> decode(std::string_view item) {
    using Value = Stored;
    if (item.size() < 2 || item[1] != ':') return std::nullopt;
    const std::string_view body = item.substr(2);
    if (item[0] == 's') return Value(std::string(body));
    // "i:" with nothing after it is refused, while "s:" is a valid empty text.
    if (item[0] != 'i' || body.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    // The whole body must be the number: "i:42" gives 42, "i:4x" stops before the end, and
    // "i:99999999999" is out of range for int.
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return Value(value);
}

std::string encode(const Stored& value) {
    if (const int* number = std::get_if<int>(&value)) return "i:" + std::to_string(*number);
    return "s:" + std::get<std::string>(value);
}

} // namespace

std::unique_ptr<WebStore> WebStore::open() {
    if (!tibble_storage_available()) {
        log("STORE: this browser keeps no storage for the page");
        return nullptr;
    }
    log("STORE: the save is in the page's storage");
    std::unique_ptr<WebStore> store(new WebStore());
    store->replayJournal();
    return store;
}

// The path is ignored here, since the page's storage has no file. The result is never null:
// without page storage the caller gets a store in memory.
std::unique_ptr<KeyValueStore> openPlatformStore(const std::filesystem::path&) {
    if (auto store = WebStore::open()) return store;
    log("STORE: keeping the player's data in memory only; nothing will be saved this run");
    return std::make_unique<MemoryStore>();
}

std::optional<KeyValueStore::Value> WebStore::read(std::string_view key) const {
    if (auto kept = unsaved_.find(key); kept != unsaved_.end()) {
        // A pending entry without a value is a removal not yet confirmed; storage may still hold
        // the old item, so it must not be asked.
        if (!kept->second) return std::nullopt;
        return std::visit([](const auto& v) { return Value(v); }, *kept->second);
    }
    const std::string name = itemName(key);
    char* text = tibble_storage_get(name.c_str());
    if (!text) return std::nullopt;
    const std::string item(text);
    std::free(text);
    auto value = decode(item);
    if (!value) {
        log("STORE: '", key, "' holds a value the game did not write; reading it as absent");
        return std::nullopt;
    }
    return std::visit([](const auto& v) { return Value(v); }, *value);
}

// A refusal does not stop the loop; the remaining items are still tried and the caller learns of
// it through the result.
bool WebStore::apply(std::span<const StoreWrite> writes) {
    bool stored = true;
    for (const StoreWrite& w : writes) {
        const std::string name = itemName(w.key);
        if (!w.value) {
            tibble_storage_remove(name.c_str());
        } else if (!tibble_storage_set(name.c_str(), encode(*w.value).c_str())) {
            stored = false;
        }
    }
    return stored;
}

void WebStore::write(std::span<const StoreWrite> writes) {
    for (const StoreWrite& w : writes) unsaved_[w.key] = w.value;  // reads see it from now on
    flush();
}

void WebStore::flush() {
    if (unsaved_.empty()) return;
    std::vector<StoreWrite> batch;
    // The batch is everything pending, including values left from earlier refused writes, not just
    // those of the latest call.
    for (const auto& [key, value] : unsaved_) batch.push_back({key, value});
    nlohmann::json journal = nlohmann::json::array();
    // Each entry is a pair of key and encoded text, null for a removal, such as
    // [["a","i:5"],["b",null]].
    for (const StoreWrite& w : batch)
        journal.push_back({w.key, w.value ? nlohmann::json(encode(*w.value)) : nlohmann::json(nullptr)});
    // A single item needs no journal, as it is stored or refused in one call. If the journal
    // itself is refused, apply() is not run.
    const bool journaled = batch.size() < 2 || tibble_storage_set(kJournal, journal.dump().c_str());
    if (journaled && apply(batch)) {
        unsaved_.clear();
    } else {
        log("STORE: the browser refused to store ", batch.size(), " value(s) (storage full?); they are kept for this run");
    }
    // Removed after a failure too: a journal left here would be replayed at the next open, over
    // values written since.
    tibble_storage_remove(kJournal);
}

bool WebStore::retrySaving() {
    flush();
    return saving();
}

void WebStore::replayJournal() {
    char* text = tibble_storage_get(kJournal);
    if (!text) return;
    // Parsing without exceptions yields a discarded value for cut or damaged text; it is not an
    // array, so the journal is just removed.
    const nlohmann::json journal = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (journal.is_array()) {
        for (const auto& entry : journal) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) continue;
            const std::string name = itemName(entry[0].get<std::string>());
            // The text is already in encoded form and goes in as it stands.
            if (entry[1].is_string()) tibble_storage_set(name.c_str(), entry[1].get<std::string>().c_str());
            else tibble_storage_remove(name.c_str());
        }
        log("STORE: finished a write the page was making when it closed");
    }
    // Last, so that a page closed during the replay starts it again next time; storing the same
    // items twice changes nothing.
    tibble_storage_remove(kJournal);
}

} // namespace engine
