#pragma once
// The pictures the page decoded itself while it loaded (index.html: the atlas, fetched beside the
// game's files and decoded by the browser, off the game's thread), held by the page as bitmaps
// under their content paths ("content/art/atlas.webp"). The game's memory never sees their pixels:
// the WebGL device uploads a bitmap straight into its texture and the page lets go of it.

#include "engine/render/Image.h"

namespace engine {

class WebImages final : public PlatformImages {
public:
    [[nodiscard]] bool find(const std::string& path, Image& out) override;

    // Uploads the page's bitmap `platformImage` into the bound 2D texture and lets go of it; false
    // (and a log line) when the page no longer holds it.
    static bool uploadToBoundTexture(uint32_t platformImage);
};

} // namespace engine
