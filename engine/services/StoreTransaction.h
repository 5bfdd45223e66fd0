#pragma once
// The writes of one event (a pass, a claim, a purchase) made together: a store over another that
// collects writes instead of making them, shows them to its own reads at once, and hands them all
// to the store underneath in one all-or-nothing write on commit(). A crash before the commit
// leaves the store as it was before the event; after it, with all of the event's writes.
//
//   engine::StoreTransaction pass(store);
//   pass.setInt("progressIndex", 4);
//   pass.setInt("titleProgressIndex", 2);
//   pass.commit();   // both or neither

#include "engine/services/KeyValueStore.h"

#include <map>
#include <mutex>

namespace engine {

class StoreTransaction final : public KeyValueStore {
public:
    explicit StoreTransaction(KeyValueStore& store) : store_(store) {}
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // Hands the collected writes to the store; the transaction is empty again afterwards.
    void commit();

    void write(std::span<const StoreWrite> writes) override;
    [[nodiscard]] bool saving() const override { return store_.saving(); }
    bool retrySaving() override { return store_.retrySaving(); }
    [[nodiscard]] std::optional<Value> read(std::string_view key) const override;

private:
    KeyValueStore& store_;
    mutable std::mutex mutex_;
    // The latest collected write of each key; nullopt deletes it.
    std::map<std::string, std::optional<std::variant<int, std::string>>, std::less<>> writes_;
};

} // namespace engine
