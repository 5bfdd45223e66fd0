// The touch script language of headless runs.
#include "FuzzSupport.h"
#include "engine/runtime/Script.h"

// Both readers get the same text and their results are dropped, so only a crash or sanitizer
// report fails an input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::asText(data, size));
    engine::Script script;
    std::string error;
    (void)engine::parseScript(text, "fuzz.txt", script, error);
    (void)engine::scriptSeed(text);
    return 0;
}
