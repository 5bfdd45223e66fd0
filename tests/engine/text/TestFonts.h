#pragma once
// The build's two text fonts, loaded once for every test of the text module.

#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

inline const Font& regularFont() {
    static const std::unique_ptr<Font> font = Font::loadFile(std::string(TIBBLE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
    if (!font) ADD_FAILURE() << "the build did not place DejaVuSans.ttf in the content folder";
    return *font;
}

inline const Font& boldFont() {
    static const std::unique_ptr<Font> font =
        Font::loadFile(std::string(TIBBLE_CONTENT_DIR) + "/fonts/DejaVuSans-Bold.ttf");
    if (!font) ADD_FAILURE() << "the build did not place DejaVuSans-Bold.ttf in the content folder";
    return *font;
}

}  // namespace engine::test
