/*
 * Draws one frame, reads it back from the device and saves it as a PNG, giving up at the first
 * step that fails.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

bool renderFrameToPng(Scene& scene, SceneRenderer& renderer, const std::string& path) {
    // Rendering first makes the pixels read back show the scene's present state.
    renderer.render(scene);
    RenderDevice& device = renderer.device();
    std::vector<uint8_t> pixels;
    if (!device.readPixels(pixels)) {
        log("RENDER: this device cannot read its frames back; no screenshot written");
        return false;
    }
    if (!writePng(path, device.width(), device.height(), pixels.data())) return false;
    log("RENDER: frame written to ", path);
    return true;
}

}  // namespace engine
