// PNG writing in a build without zlib (the browser's): the page takes no screenshots of its own.
#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {

bool writePng(const std::string& path, int /*width*/, int /*height*/, const uint8_t* /*rgba*/) {
    log("RENDER: this build writes no PNG files (", path, ")");
    return false;
}

} // namespace engine
