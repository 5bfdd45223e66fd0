#include "engine/audio/ClipRefReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(ClipRefReader, ReadsNamesAndRefusesWhatIsNotAClip) {
    AudioLibrary library;
    library.add(AudioClip::fromFloat("click", 48000, 1, std::vector<float>(10)));
    struct Case {
        const char* json;
        bool withLibrary;
        const char* name;   // read name when it succeeds
        const char* error;  // expected error, or "" for success
    };
    const Case cases[] = {
        {R"("click")", true, "click", ""},
        {R"(null)", true, "", ""},
        {R"("")", true, "", ""},
        {R"("clik")", true, "", "no clip named \"clik\""},
        {R"("clik")", false, "clik", ""},  // nothing to check against (the library is not filled yet)
        {R"(3)", true, "", "a clip is written as its name (a text) or null"},
        {R"({"name": "click"})", false, "", "a clip is written as its name (a text) or null"},
    };
    for (const Case& c : cases) {
        ClipRef ref{"before"};
        const std::string error = readClipRef(nlohmann::json::parse(c.json), ref, c.withLibrary ? &library : nullptr);
        EXPECT_EQ(error, c.error) << c.json;
        if (error.empty()) EXPECT_EQ(ref.name, c.name) << c.json;
        else EXPECT_EQ(ref.name, "before") << "a refused value leaves the field alone: " << c.json;
    }
}

}  // namespace
}  // namespace engine
