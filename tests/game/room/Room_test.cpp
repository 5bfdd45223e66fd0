// The decorated room through touches: stored looks put in place at load, the chooser opened by a tap
// on a furnishing, its buttons trying looks at once on that furnishing, apply keeping the look across
// a restart on a real SQLite save, and the looks that leave a furnishing dark.

#include "game/room/ItemBrowser.h"
#include "game/room/RoomItem.h"
#include "game/room/RoomManager.h"
#include "tests/game/support/GameHarness.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The room scene on a store, after its first frames.
struct Room {
    explicit Room(engine::ServicesConfig config = memoryServices()) : h(std::move(config)) {}
    // The store is filled before the scene loads, because the room reads its stored looks while
    // loading; a value written later would not be put in place. A failed assertion here returns
    // from this helper only, not from the test that called it.
    void open(const std::function<void(engine::KeyValueStore&)>& stored = {}) {
        if (stored) stored(h.store());
        const engine::LoadResult loaded = h.loadScene("scenes/room.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        h.frames(2);
    }
    // Which looks of a furnishing are lit, as "100" for the first of three.
    std::string lit(const std::string& item) const {
        // Look objects are numbered from 1 and named after their furnishing, so the sofa's second
        // is Room/sofa/sofa2. A look that does not exist reads as 0, the same as one switched off,
        // and activeSelf ignores whether a parent is hidden.
        std::string out;
        for (int i = 1; i <= 3; ++i) {
            const engine::SceneObject* look = h.find("Room/" + item + "/" + item + std::to_string(i));
            out += look && look->activeSelf() ? '1' : '0';
        }
        return out;
    }
    void play(const std::string& script) {
        std::string error;
        ASSERT_TRUE(h.runScript(script, &error)) << error;
    }
    // The panel is found while hidden too, so its fields can be read after it closes. The panel
    // and its ItemBrowser must exist in the loaded scene, as neither pointer is checked.
    ItemBrowser& chooser() const { return *h.find("Chooser/panel")->getComponent<ItemBrowser>(); }
    bool chooserOpen() const { return h.find("Chooser/panel")->activeSelf(); }

    GameHarness h;
};

TEST(Room, StoredLooksArePutInPlaceAndTheOthersKeepTheirAuthoredLook) {
    Room room;
    // The number in a key is the furnishing's place in the room's list: sofa 0, lamp 1, rug 2,
    // picture 3. The value is a look counted from 1, which leaves 0 free to mean that nothing is
    // stored.
    room.open([](engine::KeyValueStore& store) {
        store.setInt("RoomItem0", 2);  // the sofa's second look
        store.setInt("RoomItem2", 0);  // none: as authored
        store.setInt("RoomItem3", 7);  // past the picture's looks: dark
        store.setInt("RoomItem4", -1); // none
    });
    EXPECT_EQ(room.lit("sofa"), "010");
    EXPECT_EQ(room.lit("lamp"), "100") << "nothing stored";
    EXPECT_EQ(room.lit("rug"), "100");
    EXPECT_EQ(room.lit("picture"), "000");
    EXPECT_EQ(room.lit("plant"), "100");
    EXPECT_FALSE(room.chooserOpen());
}

TEST(Room, TheChooserTriesLooksAtOnceOnTheTappedFurnishingAndApplyStoresIt) {
    Room room;
    room.open();
    room.play("tap-name lamp\nwait 2\n");
    ASSERT_TRUE(room.chooserOpen());
    EXPECT_TRUE(room.h.log().contains("Room: Item selected = lamp"));
    EXPECT_EQ(room.chooser().itemName, "lamp");
    EXPECT_EQ(room.chooser().selectedIndex, -1) << "no look was set on the lamp yet";

    struct Step {
        const char* button;
        const char* lampLit;
    };
    // The lamp starts on its first look, so beginning with button 3 makes every step a visible
    // change. Ending on button 2 leaves a look that differs from the authored one, so the apply
    // below cannot pass by leaving the lamp as it was.
    for (const Step& step : {Step{"OnVariantSelectBtn3", "001"}, Step{"OnVariantSelectBtn1", "100"},
                             Step{"OnVariantSelectBtn2", "010"}}) {
        room.play(std::string("tap-bound ") + step.button + "\nwait 2\n");
        EXPECT_EQ(room.lit("lamp"), step.lampLit) << step.button;
        EXPECT_EQ(room.lit("sofa"), "100") << "only the tapped furnishing changes";
    }
    // The lamp is at place 1 in the room's list. The default of 0 is what a missing key gives, so
    // a 2 written by the last try would show up here.
    EXPECT_EQ(room.h.store().getInt("RoomItem1", 0), 0) << "trying a look stores nothing";

    room.play("tap-bound OnVariantApplyBtn\nwait 2\n");
    EXPECT_FALSE(room.chooserOpen());
    EXPECT_EQ(room.chooser().itemName, ItemBrowser::kNoItem);
    // Closing resets the selection to 0, while opening on a furnishing with nothing set gives -1.
    // The two values are distinct states of the chooser.
    EXPECT_EQ(room.chooser().selectedIndex, 0);
    EXPECT_EQ(room.lit("lamp"), "010");
    EXPECT_EQ(room.h.store().getInt("RoomItem1", 0), 2);
}

TEST(Room, AnAppliedLookIsThereAfterARestartOnTheSave) {
    // The process id keeps runs at the same time out of each other's folder, and the removal
    // clears a save left by an earlier process with the same id.
    const fs::path data = fs::temp_directory_path() / ("tibble-room-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::ServicesConfig config = memoryServices();
    config.dataFolder = data;
    {
        // The block ends this room, harness and store included, before the next one opens the same
        // folder, so the second look can only come from what was saved. Room takes the config by
        // value, which leaves it intact for the second use.
        Room room(config);
        room.open();
        room.play("tap-name sofa\nwait 2\ntap-bound OnVariantSelectBtn3\nwait 2\ntap-bound "
                  "OnVariantApplyBtn\nwait 2\n");
        EXPECT_EQ(room.lit("sofa"), "001");
        room.h.scene().destroyAll();
    }
    {
        Room again(config);
        again.open();
        EXPECT_EQ(again.lit("sofa"), "001");
        // A stored furnishing can be decorated again.
        again.play("tap-name sofa\nwait 2\n");
        // The chooser starts from the stored look, 3, where a furnishing with nothing stored
        // starts from -1.
        EXPECT_EQ(again.chooser().selectedIndex, 3);
        again.play("tap-bound OnVariantSelectBtn1\nwait 2\ntap-bound OnVariantApplyBtn\nwait 2\n");
        EXPECT_EQ(again.lit("sofa"), "100");
        EXPECT_EQ(again.h.store().getInt("RoomItem0", 0), 1);
        again.h.scene().destroyAll();
    }
    fs::remove_all(data);
}

TEST(Room, ApplyingBeforeChoosingLeavesAFreshFurnishingDark) {
    Room room;
    room.open();
    room.play("tap-name rug\nwait 2\ntap-bound OnVariantApplyBtn\nwait 2\n");
    EXPECT_EQ(room.lit("rug"), "000") << "apply at once applies -1";
    EXPECT_FALSE(room.chooserOpen());
}

// A room built in code: one furnishing of two looks; `listedTwice` lists it twice in the room.
std::string twoLookRoom(bool listedTwice = false) {
    // Both entries point to the same chair object, so places 0 and 1 of the list, and with them
    // the keys RoomItem0 and RoomItem1, belong to one furnishing.
    const std::string listed =
        listedTwice ? R"("@room/chair#RoomItem", "@room/chair#RoomItem")" : R"("@room/chair#RoomItem")";
    // The chair has no transform of its own, so it sits at the origin in the middle of the
    // camera's view, with a box two units wide to take taps. Look a is lit and b is dark as
    // authored.
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "camera": {"orthographicSize": 5.4}},
      {"name": "room", "components": [{"type": "RoomManager", "itemBrowser": "@chooser#ItemBrowser", "items": [)" +
           listed + R"(]}],
       "children": [{"name": "chair", "box": {"size": [2, 2]}, "sprite": {"picture": "white", "size": [2, 2], "sortingOrder": 5},
                     "components": [{"type": "RoomItem", "roomManager": "@room#RoomManager",
                                     "itemImges": ["@room/chair/a", "@room/chair/b"]}],
                     "children": [{"name": "a"}, {"name": "b", "active": false}]}]},
      {"name": "chooser", "active": false, "components": [{"type": "ItemBrowser", "roomManager": "@room#RoomManager"}]}
    ]})";
}

TEST(Room, ThirdLookOfAFurnishingWithTwoLeavesItDark) {
    GameHarness h;
    const engine::LoadResult loaded = h.loadSceneJson(twoLookRoom(false));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    h.frames(2);
    h.tap({0, 0});
    auto* chooser = h.find("chooser")->getComponent<ItemBrowser>();
    ASSERT_TRUE(h.find("chooser")->activeSelf());
    // This small scene has no interface buttons, so the operations are called directly where the
    // tests on the real room tap them.
    chooser->OnVariantSelectBtn2();
    EXPECT_FALSE(h.find("room/chair/a")->activeSelf());
    EXPECT_TRUE(h.find("room/chair/b")->activeSelf());
    chooser->OnVariantSelectBtn3();
    EXPECT_FALSE(h.find("room/chair/a")->activeSelf());
    EXPECT_FALSE(h.find("room/chair/b")->activeSelf());
}

TEST(Room, AFurnishingListedTwiceIsLoggedAndEndsTheLoad) {
    GameHarness h;
    h.store().setInt("RoomItem0", 2);
    // The two values differ so that the result tells which entry was used: 2 lights b, while 1
    // would light a. Finding b lit shows that the second entry did not override the first.
    h.store().setInt("RoomItem1", 1);
    const engine::LoadResult loaded = h.loadSceneJson(twoLookRoom(true));
    // The duplicate is found by the room itself and reported in the log, so loading the scene
    // still succeeds.
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    h.frames(2);
    EXPECT_TRUE(h.log().contains("Room: two items are named chair; the room stops loading here"));
    EXPECT_TRUE(h.find("room/chair/b")->activeSelf()) << "the first entry's stored look is in place";
}

} // namespace
} // namespace game::test
