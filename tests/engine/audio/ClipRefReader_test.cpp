/*
 * Checks how a clip field written in JSON becomes a ClipRef, first by giving the reader a table of
 * values and then through the content loader, which has the reader as its converter. The reader
 * answers with an error text that is empty on success, and the loader carries that text, with the
 * file's name, into its own result. Names are checked against a library when one is passed;
 * without one, a text is taken as it stands.
 */
#include "engine/audio/ClipRefReader.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SilentAudioBackend.h"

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
    // Both null and an empty text are accepted and clear the name, while a number or an object is
    // refused whether or not there is a library.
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
        // No case holds this name, so a refused value that wrote to the field anyway would show.
        ClipRef ref{"before"};
        const std::string error = readClipRef(nlohmann::json::parse(c.json), ref, c.withLibrary ? &library : nullptr);
        EXPECT_EQ(error, c.error) << c.json;
        if (error.empty()) EXPECT_EQ(ref.name, c.name) << c.json;
        else EXPECT_EQ(ref.name, "before") << "a refused value leaves the field alone: " << c.json;
    }
}

TEST(ClipRefReader, LetsTheContentLoaderBuildAPlayingSource) {
    AudioSystem audio(std::make_unique<SilentAudioBackend>(48000, false));
    audio.library().add(test::rampClip(4800, 48000, "music"));
    ComponentRegistry registry;
    registerAudioComponents(registry);
    ContentLoader loader(registry);
    loader.addConverter<ClipRef>(
        [&](const nlohmann::json& v, ClipRef& c) { return readClipRef(v, c, &audio.library()); });
    // Declared after the audio system and so destroyed before it: the source loaded below may
    // still be playing when the scene goes.
    Scene scene;
    scene.setSystem(&audio);

    const LoadResult good = loader.instantiate(
        nlohmann::json::parse(R"({"name": "bgm", "components": [{"type": "AudioSource", "clip": "music", "loop": true}]})"),
        "bgm.json", scene);
    // An ASSERT, because root is dereferenced next.
    ASSERT_TRUE(good.ok()) << good.error;
    const auto* source = good.root->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.name, "music");
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying()) << "plays on creation";

    const LoadResult bad = loader.instantiate(
        nlohmann::json::parse(R"({"name": "fx", "components": [{"type": "AudioSource", "clip": "musik"}]})"), "fx.json",
        scene);
    // One misspelt clip name fails the load of the whole object.
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("fx.json"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("no clip named \"musik\""), std::string::npos) << bad.error;
}

}  // namespace
}  // namespace engine
