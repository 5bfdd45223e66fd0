#pragma once
// Registration of the interface module with the engine's reflection and content loader.

namespace engine {

class ComponentRegistry;
class ContentLoader;

// Registers RectTransform, Canvas, Graphic, Image (the UiImage class), Text, Button, Mask and
// GridLayout, and the world TextRenderer that shares the text module (registerRenderComponents must
// have run: TextRenderer derives from Renderer).
void registerUiComponents(ComponentRegistry& registry);

// Teaches a content loader the interface's field types, written as names in content: canvas modes
// ("overlay", "camera"), alignments ("left", "center", "right"; "top", "middle", "bottom"), grid
// corners ("upperLeft", ...), font styles ("regular", "bold") and text effects ("none", "shadow",
// "outline"); and the parts "rect", "canvas", "image", "text", "button", "mask", "grid" and
// "worldText" as shorthands for their components.
void registerUiContent(ContentLoader& loader);

}  // namespace engine
