/*
 * Tells the engine which interface components exist and how content may write them. The registry
 * gets each class under a type name, and the loader gets converters that turn names into enum
 * values, plus short keys that stand for those type names. The two must agree, since a part refers
 * to its component by name.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Reflect.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A converter for an enum field written as one of its names.
template <class E>
void addNamed(ContentLoader& loader, bool (*parse)(std::string_view, E&), const char* expected) {
    // The returned string is the error message, empty on success. Only the pointer `expected` is
    // captured, so it has to outlive the converter; the string literals passed below do.
    loader.addConverter<E>([parse, expected](const nlohmann::json& value, E& out) -> std::string {
        if (!value.is_string()) return std::string("expected one of ") + expected;
        if (!parse(value.get<std::string>(), out)) {
            return "unknown value '" + value.get<std::string>() + "', expected one of " + expected;
        }
        return {};
    });
}

// These two give the shared parseAlignment name one plain function for each enum, in the form
// addNamed takes.
bool parseHorizontal(std::string_view name, HorizontalAlignment& out) { return parseAlignment(name, out); }
bool parseVertical(std::string_view name, VerticalAlignment& out) { return parseAlignment(name, out); }

}  // namespace

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    // Graphic goes in before Image and Text, which name it as their base when they are reflected.
    registry.add<Graphic>("Graphic");
    registry.add<UiImage>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Mask>("Mask");
    registry.add<GridLayout>("GridLayout");
    registry.add<TextRenderer>("TextRenderer");
    registry.add<ModalLayer>("ModalLayer");
    registry.add<BackButton>("BackButton");
    registry.add<ScreenFade>("ScreenFade");
}

void registerUiContent(ContentLoader& loader) {
    // The quoted lists serve only the error messages, so a name added to a parser has to be added
    // here too.
    addNamed<CanvasMode>(loader, parseCanvasMode, "\"overlay\", \"camera\"");
    addNamed<HorizontalAlignment>(loader, parseHorizontal, "\"left\", \"center\", \"right\"");
    addNamed<VerticalAlignment>(loader, parseVertical, "\"top\", \"middle\", \"bottom\"");
    addNamed<GridCorner>(loader, parseGridCorner, "\"upperLeft\", \"upperRight\", \"lowerLeft\", \"lowerRight\"");
    addNamed<FontStyle>(loader, parseFontStyle, "\"regular\", \"bold\"");
    addNamed<TextEffect::Kind>(loader, parseTextEffect, "\"none\", \"shadow\", \"outline\"");
    // Each second name must match one given to registry.add above. Graphic and ScreenFade have no
    // short key here.
    const std::pair<const char*, const char*> parts[] = {
        {"rect", "RectTransform"}, {"canvas", "Canvas"},          {"image", "Image"},
        {"text", "Text"},          {"button", "Button"},          {"mask", "Mask"},
        {"grid", "GridLayout"},    {"worldText", "TextRenderer"}, {"modal", "ModalLayer"},
        {"back", "BackButton"}};
    for (const auto& [key, type] : parts) loader.addPart(key, type);
}

}  // namespace engine
