// The pixel pack in a build without zstd (the browser's): no pack can be read or written, so the
// atlas is read from its PNG, which that build ships instead.
#include "engine/core/Log.h"
#include "engine/render/PixelPack.h"

namespace engine {

bool readPixelPackSize(const std::string& path, int& /*width*/, int& /*height*/) {
    log("RENDER: this build reads no pixel packs (", path, ")");
    return false;
}

bool readPixelPack(const std::string& path, Image& /*out*/) {
    log("RENDER: this build reads no pixel packs (", path, ")");
    return false;
}

bool readPixelPackInto(const std::string& path, int /*width*/, int /*height*/, uint8_t* /*rgba*/) {
    log("RENDER: this build reads no pixel packs (", path, ")");
    return false;
}

bool writePixelPack(const std::string& path, const Image& /*image*/, int /*level*/) {
    log("RENDER: this build writes no pixel packs (", path, ")");
    return false;
}

} // namespace engine
