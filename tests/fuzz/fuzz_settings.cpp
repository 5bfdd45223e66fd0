// The settings file, and one command-line assignment of a setting.
#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int quiet = engine::Log::addSink([](std::string_view) {});
    (void)quiet;
    const std::string_view text = fuzz::asText(data, size);
    // The same bytes serve as a whole settings file here and as one assignment below, so the
    // override is applied on top of whatever the load accepted.
    engine::Settings settings = engine::Settings::load(fuzz::inputFile(text));
    (void)settings.httpOptions();
    (void)settings.advertSimulation();
    (void)settings.applyOverride(text);
    return 0;
}
