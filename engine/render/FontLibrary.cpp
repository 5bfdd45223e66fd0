/*
 * Owns the regular and bold faces and the glyph atlas filled from them, letting either face stand
 * in for the other. The atlas is made on first request and dropped when the faces change.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"

namespace engine {

bool FontLibrary::load(const std::string& contentDir) {
    auto regular = Font::loadFile(contentDir + "/fonts/DejaVuSans.ttf");
    auto bold = Font::loadFile(contentDir + "/fonts/DejaVuSans-Bold.ttf");
    if (regular && !bold) log("RENDER: bold text is drawn in the regular face");
    // Taken before the swap below, so load returns false even when the bold face stands in.
    const bool ok = regular != nullptr;
    if (!regular) regular = std::move(bold);
    set(std::move(regular), std::move(bold));
    return ok;
}

void FontLibrary::set(std::unique_ptr<Font> regular, std::unique_ptr<Font> bold) {
    atlas_.reset();  // glyphs of the old faces must not outlive them
    regular_ = std::move(regular);
    bold_ = std::move(bold);
}

const Font* FontLibrary::font(FontStyle style) const {
    if (style == FontStyle::Bold && bold_) return bold_.get();
    return regular_ ? regular_.get() : bold_.get();
}

// A different device replaces the atlas, so earlier glyph references die. The old device must
// still exist, as the old atlas destroys its textures there.
FontAtlas& FontLibrary::atlas(RenderDevice& device) {
    if (!atlas_ || &atlas_->device() != &device) atlas_ = std::make_unique<FontAtlas>(device);
    return *atlas_;
}

void FontLibrary::beginFrame() {
    if (atlas_) atlas_->beginFrame();
}

bool parseFontStyle(std::string_view name, FontStyle& out) {
    if (name == "regular" || name == "Regular") out = FontStyle::Regular;
    else if (name == "bold" || name == "Bold") out = FontStyle::Bold;
    else return false;
    return true;
}

}  // namespace engine
