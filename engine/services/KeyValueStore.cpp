/*
 * Builds the typed getters and setters on two virtual functions, read and write, so a store
 * implements storage once and the type rules stay the same for all stores.
 */
#include "engine/services/KeyValueStore.h"

namespace engine {

// True for a value of any type, so getInt can still return its default for a key that exists.
bool KeyValueStore::hasKey(std::string_view key) const {
    return read(key).has_value();
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
    const std::optional<Value> value = read(key);
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::optional<Value> value = read(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::move(*text) : std::string(defaultValue);
}

void KeyValueStore::setInt(std::string_view key, int value) {
    // The span points at this local, so it is valid only until write returns.
    const StoreWrite one{std::string(key), value};
    write({&one, 1});
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    const StoreWrite one{std::string(key), std::string(value)};
    write({&one, 1});
}

void KeyValueStore::deleteKey(std::string_view key) {
    const StoreWrite one{std::string(key), std::nullopt};
    write({&one, 1});
}

} // namespace engine
