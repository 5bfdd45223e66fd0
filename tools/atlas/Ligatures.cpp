/*
 * Reads a font's GSUB table into lists of ligatures once, in the constructor, and later replaces
 * glyph runs from those lists. The constructor walks the lookups, their subtables and the coverage
 * that names each ligature's first glyph, with offsets counted from the start of the structure
 * that holds them. apply needs only the lists, not the table bytes.
 */
#include "tools/atlas/Ligatures.h"

namespace atlas {

namespace {
constexpr uint16_t kLigatureSubst = 4;
constexpr uint16_t kExtensionSubst = 7;
}  // namespace

Ligatures::Ligatures(std::vector<uint8_t> gsub) : data_(std::move(gsub)) {
    if (data_.size() < 10) return;
    size_t lookupList = u16(8);
    uint16_t count = u16(lookupList);
    for (uint16_t i = 0; i < count; ++i) readLookup(lookupList + u16(lookupList + 2 + 2 * size_t{i}));
}

// Out-of-range reads give 0, so a truncated table ends in empty lookups instead of a crash.
uint16_t Ligatures::u16(size_t at) const {
    if (at + 2 > data_.size()) return 0;
    return static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]);
}

uint32_t Ligatures::u32(size_t at) const { return uint32_t{u16(at)} << 16 | u16(at + 2); }

// The ligatures of all subtables go into one list, so they compete within a single pass of apply,
// in table order.
void Ligatures::readLookup(size_t offset) {
    uint16_t type = u16(offset);
    uint16_t subtables = u16(offset + 4);
    std::vector<Ligature> ligatures;
    for (uint16_t s = 0; s < subtables; ++s) {
        size_t sub = offset + u16(offset + 6 + 2 * size_t{s});
        if (type == kExtensionSubst) {
            if (u16(sub + 2) != kLigatureSubst) continue;
            readLigatureSubtable(sub + u32(sub + 4), ligatures);
        } else if (type == kLigatureSubst) {
            readLigatureSubtable(sub, ligatures);
        }
    }
    if (!ligatures.empty()) lookups_.push_back(std::move(ligatures));
}

void Ligatures::readLigatureSubtable(size_t offset, std::vector<Ligature>& into) {
    if (u16(offset) != 1) return;
    std::vector<uint16_t> covered;
    readCoverage(offset + u16(offset + 2), covered);
    uint16_t sets = u16(offset + 4);
    // Set i belongs to the i-th covered glyph, so sets beyond the coverage have no first glyph and
    // are dropped.
    for (uint16_t i = 0; i < sets && i < covered.size(); ++i) {
        size_t set = offset + u16(offset + 6 + 2 * size_t{i});
        uint16_t count = u16(set);
        for (uint16_t l = 0; l < count; ++l) {
            size_t lig = set + u16(set + 2 + 2 * size_t{l});
            Ligature ligature{covered[i], u16(lig), {}};
            uint16_t components = u16(lig + 2);
            // The component count includes the first glyph, which the coverage gives, so the
            // stored ones start at component 1.
            for (uint16_t c = 1; c < components; ++c) ligature.rest.push_back(u16(lig + 2 + 2 * size_t{c}));
            into.push_back(std::move(ligature));
        }
    }
}

void Ligatures::readCoverage(size_t offset, std::vector<uint16_t>& glyphs) const {
    uint16_t format = u16(offset);
    uint16_t count = u16(offset + 2);
    if (format == 1) {
        for (uint16_t i = 0; i < count; ++i) glyphs.push_back(u16(offset + 4 + 2 * size_t{i}));
    } else if (format == 2) {
        for (uint16_t r = 0; r < count; ++r) {
            size_t range = offset + 4 + 6 * size_t{r};
            uint16_t start = u16(range), end = u16(range + 2), index = u16(range + 4);
            if (end < start) continue;
            // index is the coverage position of the range's first glyph: glyphs 10 to 12 with
            // index 3 fill slots 3 to 5, and slots that no range fills stay 0.
            if (glyphs.size() < size_t{index} + (end - start + 1u)) glyphs.resize(size_t{index} + (end - start + 1u));
            // The counter is 32 bits wide because a 16-bit one would wrap at an end of 0xFFFF and
            // never stop.
            for (uint32_t g = start; g <= end; ++g) glyphs[index + (g - start)] = static_cast<uint16_t>(g);
        }
    }
}

void Ligatures::apply(std::vector<uint16_t>& glyphs) const {
    for (const auto& lookup : lookups_) {
        for (size_t at = 0; at < glyphs.size(); ++at) {
            for (const Ligature& lig : lookup) {
                if (lig.first != glyphs[at] || at + 1 + lig.rest.size() > glyphs.size()) continue;
                bool match = true;
                for (size_t c = 0; c < lig.rest.size() && match; ++c) match = glyphs[at + 1 + c] == lig.rest[c];
                if (!match) continue;
                // The first match wins, so a longer ligature is found only if listed before a
                // shorter one with the same start. The scan then moves past the result, which only
                // a later lookup can join further.
                glyphs[at] = lig.result;
                glyphs.erase(glyphs.begin() + static_cast<long>(at + 1),
                             glyphs.begin() + static_cast<long>(at + 1 + lig.rest.size()));
                break;
            }
        }
    }
}

}  // namespace atlas
