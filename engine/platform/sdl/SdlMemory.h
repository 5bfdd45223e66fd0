#pragma once
// SDL's memory: its big blocks (the pixels of a texture on the software renderer: the atlas's 24 MiB,
// a glyph page's 4 MiB, the window's frame) are mapped on their own and advised to use huge pages.
// SDL clears a texture's pixels when it makes it; over huge pages that is a dozen page faults
// instead of thousands, a good part of a window's start. Smaller blocks go to the C library.

#include <cstddef>

namespace engine {

// Gives SDL these allocation functions; called before SDL is initialised (blocks SDL took from the
// C library before are still freed there). Does nothing where huge pages cannot be asked for.
void useHugePagesForSdlBlocks();

// The system's first touch of new memory (mapping and clearing every page) costs about as much as
// the atlas's decode here, and SDL pays it on the main thread when it makes the atlas's texture.
// This has a worker map and touch a block of `bytes` now, while the window opens; the first big
// block SDL then asks for of about that size is that one. Once the game has started,
// releaseWarmBlock() gives it back if SDL never asked for it.
void warmBlockForSdl(size_t bytes);
void releaseWarmBlock();

} // namespace engine
