/*
 * Checks that interface components can be built from JSON content and found in the component
 * registry. A prefab is parsed and instantiated into the fixture's scene, and the result carries
 * either the root object or an error text. The tests read the built components back, compare error
 * texts, or look up types, fields and operations in the global registry. The base fixture's
 * constructor sees to it that the registry is filled, once for the whole process, before the
 * loader gets its own registrations.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/ContentLoader.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

class UiContentTest : public test::UiTest {
protected:
    ContentLoader loader;
    UiContentTest() { registerUiContent(loader); }

    LoadResult load(const char* json) {
        // The content comes from the argument; the path is what error messages give as its source.
        // Malformed JSON makes parse() throw, so it fails the test there and not through
        // LoadResult.
        return loader.instantiate(nlohmann::json::parse(json), "Prefabs/Panel.json", scene);
    }
};

TEST_F(UiContentTest, LoadsEveryPartWithItsNamedValues) {
    // Enum values are written as names, such as lowerRight for GridCorner::LowerRight. The keys
    // differ from the class names: image makes a UiImage and worldText a TextRenderer.
    const LoadResult result = load(R"({
        "name": "Panel",
        "canvas": { "mode": "camera", "sortOrder": 3 },
        "rect": {},
        "children": [
            { "name": "title",
              "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120],
                        "anchoredPosition": [0, -10] },
              "text": { "term": "Settings", "fontStyle": "bold", "fontSize": 72, "horizontalAlignment": "left",
                        "verticalAlignment": "bottom", "effect": "outline", "color": "#ffffff" } },
            { "name": "list", "rect": { "sizeDelta": [800, 400] }, "image": { "picture": "", "cornerRadius": 20 },
              "mask": { "showMaskGraphic": false },
              "grid": { "cellSize": [100, 100], "columns": 6, "startCorner": "lowerRight" } },
            { "name": "btnClose", "rect": {}, "image": {}, "button": { "interactable": false } },
            { "name": "worldLabel", "worldText": { "text": "42", "fontSize": 0.8, "effect": "shadow" } }
        ]
    })");
    // Stops here on failure, since the root is dereferenced next.
    ASSERT_TRUE(result.ok()) << result.error;
    SceneObject& panel = *result.root;
    EXPECT_EQ(panel.getComponent<Canvas>()->mode, CanvasMode::Camera);
    EXPECT_EQ(panel.getComponent<Canvas>()->sortOrder, 3);
    const Text& title = *panel.find("title")->getComponent<Text>();
    EXPECT_EQ(title.fontStyle, FontStyle::Bold);
    EXPECT_EQ(title.horizontalAlignment, HorizontalAlignment::Left);
    EXPECT_EQ(title.verticalAlignment, VerticalAlignment::Bottom);
    EXPECT_EQ(title.effect, TextEffect::Kind::Outline);
    EXPECT_EQ(panel.find("title")->getComponent<RectTransform>()->anchoredPosition(), (Vec2{0, -10}))
        << "the authored position is applied when the element wakes";
    EXPECT_FALSE(panel.find("list")->getComponent<Mask>()->showMaskGraphic);
    EXPECT_EQ(panel.find("list")->getComponent<GridLayout>()->startCorner, GridCorner::LowerRight);
    EXPECT_FLOAT_EQ(panel.find("list")->getComponent<UiImage>()->cornerRadius, 20);
    EXPECT_FALSE(panel.find("btnClose")->getComponent<Button>()->interactable);
    EXPECT_EQ(panel.find("worldLabel")->getComponent<TextRenderer>()->effect, TextEffect::Kind::Shadow);
}

// A bad value has to fail the load with a message that gives the prefab's path and what was wrong.
// A value of the wrong type, such as the number 1 for fontStyle, is answered with the list of
// allowed names as well.
TEST_F(UiContentTest, NamesAWrongValueAndWhereItIs) {
    const struct {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({ "name": "P", "canvas": { "mode": "world" } })", "unknown value 'world', expected one of \"overlay\", \"camera\""},
        {R"({ "name": "P", "text": { "horizontalAlignment": "middle" } })", "unknown value 'middle'"},
        {R"({ "name": "P", "text": { "fontStyle": 1 } })", "expected one of \"regular\", \"bold\""},
        {R"({ "name": "P", "grid": { "startCorner": "topLeft" } })", "unknown value 'topLeft'"},
        {R"({ "name": "P", "text": { "effect": "glow" } })", "unknown value 'glow'"},
    };
    for (const auto& c : cases) {
        const LoadResult result = load(c.json);
        // EXPECT and not ASSERT, so the remaining cases still run after one fails.
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find("Prefabs/Panel.json"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
    }
}

TEST_F(UiContentTest, RegistersTheComponentsUnderTheirContentNames) {
    const ComponentRegistry& registry = ComponentRegistry::global();
    for (const char* name : {"RectTransform", "Canvas", "Image", "Text", "Button", "Mask", "GridLayout", "TextRenderer"}) {
        EXPECT_NE(registry.find(name), nullptr) << name;
    }
    // The registry name is Image though the class is UiImage; equal pointers show that both
    // lookups reach the same entry.
    EXPECT_EQ(registry.find("Image"), registry.typeOf<UiImage>());
    ASSERT_NE(registry.typeOf<Text>(), nullptr);
    // The field is looked up on Text itself, so inherited fields have to be found from the derived
    // type.
    EXPECT_NE(registry.typeOf<Text>()->findField("color"), nullptr) << "graphics inherit colour and raycastTarget";
    EXPECT_NE(registry.typeOf<Text>()->findOperation("setText"), nullptr);
}

}  // namespace
}  // namespace engine
