/*
 * Keeps the values in a map under one mutex, held for a whole batch of writes, so a reader sees
 * all of a batch or none of it. A write without a value erases its key, if present.
 */
#include "engine/services/MemoryStore.h"

namespace engine {

void MemoryStore::write(std::span<const StoreWrite> writes) {
    std::lock_guard lock(mutex_);
    for (const StoreWrite& w : writes) {
        if (w.value)
            values_.insert_or_assign(w.key, *w.value);
        else if (auto it = values_.find(w.key); it != values_.end())
            values_.erase(it);
    }
}

std::optional<KeyValueStore::Value> MemoryStore::read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return std::visit([](const auto& v) { return Value(v); }, it->second);
}

}  // namespace engine
