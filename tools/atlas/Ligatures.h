#pragma once
// The ligature substitutions (GSUB lookup type 4, also inside type 7 extensions) of an OpenType
// font, applied without script or feature selection: enough to find the one glyph of an emoji
// sequence in a colour emoji font, which has no other use for its ligatures.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace atlas {

class Ligatures {
public:
    // Reads the GSUB table; an empty or malformed table leaves no ligatures (never reads past it).
    explicit Ligatures(std::vector<uint8_t> gsub);

    // Applies every ligature lookup in order to the glyph run, replacing matched component runs.
    void apply(std::vector<uint16_t>& glyphs) const;

private:
    struct Ligature {
        uint16_t first;
        uint16_t result;
        std::vector<uint16_t> rest;  // components after the first
    };
    void readLookup(size_t offset);
    void readLigatureSubtable(size_t offset, std::vector<Ligature>& into);
    void readCoverage(size_t offset, std::vector<uint16_t>& glyphs) const;
    [[nodiscard]] uint16_t u16(size_t at) const;
    [[nodiscard]] uint32_t u32(size_t at) const;

    std::vector<uint8_t> data_;
    std::vector<std::vector<Ligature>> lookups_;
};

}  // namespace atlas
