// A language file of content/i18n.
#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/services/LocalisationFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Being static, the sink is registered once, on the first input, however many inputs the
    // process runs.
    static const int quiet = engine::Log::addSink([](std::string_view) {});
    (void)quiet;
    (void)engine::loadLanguageFile(fuzz::inputFile(fuzz::asText(data, size)));
    return 0;
}
