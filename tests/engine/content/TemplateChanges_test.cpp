// What an edit of a template changed, named the way an author reads the template.

#include "engine/content/TemplateChanges.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine::test {
namespace {

using nlohmann::json;
using Changes = std::vector<std::string>;

// The cases below address this level by position, so the order of its children matters:
// /children/0 is page1 and /children/1 is bowl.
const char* kLevel = R"({
  "name": "Scenario9",
  "components": [{"type": "Scenario9", "page1": "@page1"}],
  "children": [
    {"name": "page1", "transform": {"position": [0, 3, 0]}, "box": {"size": [1, 1]}},
    {"name": "bowl", "components": [{"type": "TouchDrag", "leftX": -8}]}
  ]
})";

struct ChangeCase {
    const char* name;
    const char* pointer; // a JSON pointer into the level
    json value;          // its new value; null removes it
    Changes expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name;
// without it the struct would come out as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateChangesTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TemplateChangesTest, NamesTheChangeByObjectAndComponent) {
    const ChangeCase& c = GetParam();
    const json before = json::parse(kLevel);
    json after = before;
    if (c.value.is_null()) {
        // Assigning null would leave a null in the list, so a removal erases the element from its
        // parent array: /children/0 splits into /children and index 0. The last token goes through
        // std::stoul, so a removing case must point at an array element, not at an object's key.
        const json::json_pointer at(c.pointer);
        after[at.parent_pointer()].erase(std::stoul(at.back()));
    } else {
        // The same assignment replaces a value or creates it: box/isTrigger is a new key, and
        // /children/2, one past the last of two children, appends a third.
        after[json::json_pointer(c.pointer)] = c.value;
    }
    EXPECT_EQ(describeTemplateChanges(before, after), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TemplateChangesTest,
    ::testing::Values(
        ChangeCase{"AMovedChild",
                   "/children/0/transform/position/1",
                   2.5,
                   {"page1/transform/position: [0,3,0] -> [0,2.5,0]"}},
        ChangeCase{
            "AComponentField", "/children/1/components/0/leftX", -7, {"bowl#TouchDrag/leftX: -8 -> -7"}},
        ChangeCase{"ANewField", "/children/0/box/isTrigger", true, {"page1/box/isTrigger: + true"}},
        ChangeCase{"ANewChild", "/children/2", json{{"name", "lamp"}}, {"+ lamp"}},
        ChangeCase{"ARemovedChild", "/children/0", nullptr, {"- page1"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TemplateChanges, AnEqualTemplateHasNoChangesAndReorderedChildrenAreOne) {
    const json before = json::parse(kLevel);
    EXPECT_TRUE(describeTemplateChanges(before, before).empty());
    json after = before;
    std::swap(after["children"][0], after["children"][1]);
    EXPECT_EQ(describeTemplateChanges(before, after), Changes{"(root): children order changed"});
}

TEST(TemplateChanges, ChildrenWithoutNamesAreComparedAsAList) {
    const json before = json::parse(R"({"children": [{"box": {}}]})");
    const json after = json::parse(R"({"children": [{"box": {}}, {"box": {}}]})");
    // With no name to match the boxes by, the added one gets no + line of its own; the whole list
    // is printed before and after.
    EXPECT_EQ(describeTemplateChanges(before, after),
              Changes{"children: [{\"box\":{}}] -> [{\"box\":{}},{\"box\":{}}]"});
}

} // namespace
} // namespace engine::test
