/*
 * Runs a notice over a key-value store and checks that its panel follows whether the store can
 * save. The first test puts in a store with a switchable refusal and moves time past the retry
 * points; the second keeps the harness's own store and expects the panel to stay hidden.
 */
#include "engine/services/MemoryStore.h"
#include "game/ui/SaveNotice.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// A store whose storage refuses writes until told otherwise.
class RefusingStore final : public engine::KeyValueStore {
public:
    bool refuses = true;
    int retries = 0;
    // Values are kept even while refusing; the refusal shows only in saving() and retrySaving().
    void write(std::span<const engine::StoreWrite> writes) override { values_.write(writes); }
    [[nodiscard]] bool saving() const override { return !refuses; }
    bool retrySaving() override {
        ++retries;
        return saving();
    }
    [[nodiscard]] std::optional<Value> read(std::string_view key) const override { return values_.read(key); }

private:
    engine::MemoryStore values_;
};

TEST(SaveNotice, ShowsWhileProgressCannotBeSavedRetriesAndGoesOnceSaved) {
    GameHarness h;
    RefusingStore store;
    h.scene().setSystem<engine::KeyValueStore>(&store);
    // The panel starts inactive, so finding it active later means the component switched it on.
    const engine::LoadResult made = h.instantiateJson(R"({
        "name": "SaveNotice", "canvas": {"mode": "overlay"}, "rect": {},
        "components": [{"type": "SaveNotice", "panel": "@panel"}],
        "children": [{"name": "panel", "active": false, "rect": {}, "image": {}}]})");
    ASSERT_TRUE(made.ok()) << made.error;
    h.frames(2);
    EXPECT_TRUE(h.find("SaveNotice/panel")->activeSelf());
    EXPECT_TRUE(h.log().contains("Progress cannot be saved; the player is told"));

    h.seconds(4);
    EXPECT_EQ(store.retries, 0) << "not at every frame";
    // 4 s plus 1.1 s passes the first retry at 5 s but stays well short of a second at 10 s.
    h.seconds(1.1f);
    EXPECT_EQ(store.retries, 1) << "every five seconds";
    EXPECT_TRUE(h.find("SaveNotice/panel")->activeSelf());

    store.refuses = false; // room on the disk again; the next retry succeeds
    // This brings the total to about 10.2 s, just past the second retry.
    h.seconds(5.1f);
    EXPECT_FALSE(h.find("SaveNotice/panel")->activeSelf());
    EXPECT_TRUE(h.log().contains("Progress is saved again; the notice is gone"));
}

TEST(SaveNotice, StaysAwayWhileEverythingIsSaved) {
    GameHarness h; // a throw-away store, which keeps what it is meant to
    ASSERT_TRUE(
        h.instantiateJson(R"({"name": "SaveNotice", "components": [{"type": "SaveNotice", "panel": "@panel"}],
                                      "children": [{"name": "panel", "active": false}]})")
            .ok());
    // Six seconds takes in a whole five-second retry interval.
    h.seconds(6);
    EXPECT_FALSE(h.find("SaveNotice/panel")->activeSelf());
}

} // namespace
} // namespace game::test
