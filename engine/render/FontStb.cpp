// The one translation unit that compiles stb_truetype. stb_truetype carries its own small rectangle
// packer when stb_rect_pack is not included first, so it does not depend on who compiles that one.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
