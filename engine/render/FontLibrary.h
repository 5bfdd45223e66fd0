#pragma once
// The fonts texts are set in (DejaVu Sans and DejaVu Sans Bold, placed in the content's fonts/
// folder by the build) and the glyph cache they are drawn from. One scene system
// (scene.setSystem(&fonts)); texts in the world and in the interface reach it with
// scene().system<FontLibrary>(). The glyph cache's textures live on the device it was made for, so
// that device must outlive the library (or the library must be done with it first).

#include "engine/render/Font.h"
#include "engine/render/FontAtlas.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RenderDevice;

enum class FontStyle { Regular, Bold };

class FontLibrary {
public:
    // Loads both faces from <contentDir>/fonts; false (with a "RENDER: ..." line) when the regular
    // face is missing. A missing bold face is logged and the regular one stands in for it.
    bool load(const std::string& contentDir);
    // Uses faces loaded elsewhere (bold may be null).
    void set(std::unique_ptr<Font> regular, std::unique_ptr<Font> bold);

    // The face of a style; nullptr only when nothing is loaded.
    [[nodiscard]] const Font* font(FontStyle style) const;
    // The glyph cache on a device, made on first use; asking with another device starts a new cache.
    [[nodiscard]] FontAtlas& atlas(RenderDevice& device);
    // Frame start: lets the glyph cache shed pages past its budget.
    void beginFrame();

private:
    std::unique_ptr<Font> regular_, bold_;
    std::unique_ptr<FontAtlas> atlas_;
};

// Authored names of the styles: "regular", "bold".
[[nodiscard]] bool parseFontStyle(std::string_view name, FontStyle& out);

}  // namespace engine
