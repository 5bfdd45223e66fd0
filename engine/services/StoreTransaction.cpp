/*
 * Holds writes in a map by key, answers reads from it before asking the store beneath, and empties
 * it into one store write on commit.
 */
#include "engine/services/StoreTransaction.h"

#include <vector>

namespace engine {

void StoreTransaction::commit() {
    std::vector<StoreWrite> writes;
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, value] : writes_)
            writes.push_back({key, std::move(value)});
        writes_.clear();
    }
    // mutex_ is already released here, so the store's write never runs under it.
    if (!writes.empty()) store_.write(writes);
}

void StoreTransaction::write(std::span<const StoreWrite> writes) {
    std::lock_guard lock(mutex_);
    for (const StoreWrite& w : writes)
        writes_.insert_or_assign(w.key, w.value);
}

std::optional<KeyValueStore::Value> StoreTransaction::read(std::string_view key) const {
    {
        std::lock_guard lock(mutex_);
        if (auto it = writes_.find(key); it != writes_.end()) {
            // A pending delete answers here; falling through would return the store's old value.
            if (!it->second) return std::nullopt;
            return std::visit([](const auto& v) { return Value(v); }, *it->second);
        }
    }
    return store_.read(key);
}

} // namespace engine
