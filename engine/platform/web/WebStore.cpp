#include "engine/platform/web/WebStore.h"

#include "engine/core/Log.h"
#include "engine/runtime/PlatformServices.h"
#include "engine/services/MemoryStore.h"

#include <charconv>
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

std::string itemName(std::string_view key) {
    return "tibble/" + std::string(key);
}

// An item's text as a value; nullopt when it is not one the game wrote.
std::optional<WebStore::Value> decode(std::string_view item) {
    using Value = WebStore::Value;
    if (item.size() < 2 || item[1] != ':') return std::nullopt;
    const std::string_view body = item.substr(2);
    if (item[0] == 's') return Value(std::string(body));
    if (item[0] != 'i' || body.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return Value(value);
}

std::string encode(const WebStore::Value& value) {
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
    return std::unique_ptr<WebStore>(new WebStore());
}

std::unique_ptr<KeyValueStore> openPlatformStore(const std::filesystem::path&) {
    if (auto store = WebStore::open()) return store;
    log("STORE: keeping the player's data in memory only; nothing will be saved this run");
    return std::make_unique<MemoryStore>();
}

std::optional<WebStore::Value> WebStore::read(std::string_view key) const {
    const std::string name = itemName(key);
    char* text = tibble_storage_get(name.c_str());
    if (!text) return std::nullopt;
    const std::string item(text);
    std::free(text);
    auto value = decode(item);
    if (!value) log("STORE: '", key, "' holds a value the game did not write; reading it as absent");
    return value;
}

void WebStore::write(std::string_view key, const std::string& item) {
    const std::string name = itemName(key);
    if (!tibble_storage_set(name.c_str(), item.c_str()))
        log("STORE: writing '", key, "' failed (storage full?)");
}

bool WebStore::hasKey(std::string_view key) const {
    return read(key).has_value();
}

int WebStore::getInt(std::string_view key, int defaultValue) const {
    auto value = read(key);
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : defaultValue;
}

std::string WebStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto value = read(key);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void WebStore::setInt(std::string_view key, int value) {
    write(key, encode(Value(value)));
}

void WebStore::setString(std::string_view key, std::string_view value) {
    write(key, encode(Value(std::string(value))));
}

void WebStore::deleteKey(std::string_view key) {
    tibble_storage_remove(itemName(key).c_str());
}

} // namespace engine
