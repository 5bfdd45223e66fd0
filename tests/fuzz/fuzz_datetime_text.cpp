// The date-time readers: the general forms a hand-edited save may hold, and the HTTP date of the
// time server's answer, which comes from the network.
#include "FuzzSupport.h"
#include "engine/services/DateTimeText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    if (auto moment = engine::parseDateTime(text)) {
        // The daily bonus stores what it read in the binary form; it must come back the same.
        auto decoded = engine::DateTime::fromBinary(moment->toBinary());
        if (!decoded || decoded->toBinary() != moment->toBinary()) std::abort();
    }
    if (auto moment = engine::parseHttpDate(text)) {
        if (engine::parseHttpDate(engine::formatHttpDate(*moment)) != moment) std::abort();
    }
    return 0;
}
