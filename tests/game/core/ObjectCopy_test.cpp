// Copies of live objects: authored fields of every kind, references inside the copied tree pointed
// at the copies, references outside left alone, and the copy woken like a fresh template.

#include "engine/content/ObjectCopy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DailyBonus.h"
#include "game/core/ScenarioBtnClicked.h"
#include "game/levels/framework/Tip.h"
#include "tests/game/core/FlowHarness.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Feeds one authored tree to the object copier and compares the result with its source. The JSON
// is instantiated under a live harness, the item below the inactive holder is copied to a place
// directly under the root, and each later check reads the copy, the source or both. Its references
// come in three kinds: into the item itself, out to a sibling of the holder, and null. The
// inactive holder matters as much as the fields, because it keeps the source asleep while the
// copy, placed under the root, wakes at once.
constexpr const char* kOriginal = R"({
  "name": "Root",
  "children": [
    {"name": "Outside", "components": [{"type": "DailyBonus"}]},
    {"name": "Holder", "active": false, "children": [{
      "name": "Item", "tag": "mainAim", "transform": {"position": [1, 2, 3], "rotation": 30, "scale": [2, 3]},
      "components": [
        {"type": "ScenarioBtnClicked", "num": 64, "indexScenario": 11, "imgPassed": "@Holder/Item/passed",
         "imgWaiting": "@Holder/Item/hint/bubble1", "imgLock": "@Outside"},
        {"type": "DailyBonus", "enabled": false, "checkMarks": ["@Holder/Item/passed", null, "@Outside"], "reward": [1, 2]}
      ],
      "children": [
        {"name": "passed", "active": false},
        {"name": "label", "rect": {"sizeDelta": [80, 40]},
         "text": {"text": "12", "horizontalAlignment": "right", "fontStyle": "bold"},
         "button": {"clickTargets": ["@Outside#DailyBonus"], "clickOperations": ["OnClose"]}},
        {"name": "hint", "components": [{"type": "Tip", "bubble1": "@Holder/Item/hint/bubble1",
                                         "bubble2": "@Holder/Item/hint/bubble2", "bubbleMain": "@Holder/Item/hint/main"}],
         "children": [{"name": "bubble1"}, {"name": "bubble2"}, {"name": "main", "transform": {"scale": 1.5}}]}
      ]}]}
  ]
})";

TEST(ObjectCopy, CopiesFieldsAndPointsInnerReferencesAtTheCopy) {
    FlowHarness h;
    auto built = h.instantiateJson(kOriginal);
    ASSERT_TRUE(built.ok()) << built.error;
    engine::SceneObject& root = *built.root;
    engine::SceneObject& original = *root.find("Holder/Item");
    // The second argument becomes the copy's parent. Putting the copy under the root instead of
    // the holder takes it out of the inactive branch, which the wake checks at the end depend on.
    engine::SceneObject& copy = engine::copyObject(original, &root);

    EXPECT_EQ(copy.parent(), &root);
    EXPECT_EQ(copy.name, "Item");
    EXPECT_EQ(copy.tag, "mainAim");
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.transform().localPosition(), original.transform().localPosition());
    EXPECT_EQ(copy.transform().localScale(), original.transform().localScale());
    EXPECT_NEAR(copy.transform().localEulerAngles().z, 30, 1e-3);
    ASSERT_EQ(copy.childCount(), 3u);
    // The child's own inactive flag is authored state and has to survive the copy, even though the
    // parent of the copy is awake.
    EXPECT_FALSE(copy.find("passed")->activeSelf());

    const auto* button = copy.getComponent<ScenarioBtnClicked>();
    EXPECT_EQ(button->num, 64);
    EXPECT_EQ(button->indexScenario, 11);
    // Comparing addresses with what a search inside the copy finds tells the two trees apart. A
    // pointer still aimed at the source's child would have the same name and fail here.
    EXPECT_EQ(button->imgPassed.get(), copy.find("passed"));
    EXPECT_EQ(button->imgWaiting.get(), copy.find("hint/bubble1"));
    EXPECT_EQ(button->imgLock.get(), root.find("Outside")) << "a reference outside the copied tree stays";

    const auto* bonus = copy.getComponent<DailyBonus>();
    EXPECT_FALSE(bonus->enabled());
    ASSERT_EQ(bonus->checkMarks.size(), 3u);
    EXPECT_EQ(bonus->checkMarks[0].get(), copy.find("passed"));
    // The null entry keeps its slot. If it were dropped, the outside reference would move from
    // index 2 to 1 and the list would no longer line up with its days.
    EXPECT_EQ(bonus->checkMarks[1].get(), nullptr);
    EXPECT_EQ(bonus->checkMarks[2].get(), root.find("Outside"));
    EXPECT_EQ(bonus->reward, (std::vector<int>{1, 2}));

    const auto* text = copy.find("label")->getComponent<engine::Text>();
    EXPECT_EQ(text->text, "12");
    EXPECT_EQ(text->horizontalAlignment, engine::HorizontalAlignment::Right);
    EXPECT_EQ(text->fontStyle, engine::FontStyle::Bold);
    const auto* clicks = copy.find("label")->getComponent<engine::Button>();
    ASSERT_EQ(clicks->clickTargets.size(), 1u);
    // This target names a component on an object, not the object itself, so references to
    // components follow the same outside rule.
    EXPECT_EQ(clicks->clickTargets[0].get(), root.find("Outside")->getComponent<DailyBonus>());

    // The copy woke (its hint shrank its own bubbles); the original, never active, did not.
    EXPECT_FLOAT_EQ(copy.find("hint/main")->transform().localScale().x, 0);
    // The hint remembers the authored scale of 1.5 before shrinking the bubble to 0. Reading 0
    // here would mean the copy was taken from, or woken on, an already shrunken bubble.
    EXPECT_FLOAT_EQ(copy.find("hint")->getComponent<Tip>()->startBubleMain, 1.5f);
    EXPECT_FLOAT_EQ(original.find("hint/main")->transform().localScale().x, 1.5f);
}

}  // namespace
}  // namespace game::test
