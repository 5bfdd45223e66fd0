#pragma once
// Harness: a headless engine for tests. It boots a scene or template from JSON or from the content
// folder, sends touches at world or screen points through the real input, runs frames and seconds,
// finds objects by path and keeps the log.
//
//   Harness h({TIBBLE_CONTENT_DIR});
//   h.addCamera();
//   h.instantiateJson(R"({"name": "box", "box": {"size": [1, 1]}})");
//   h.tap({0, 0});
//   EXPECT_TRUE(h.log().contains("..."));

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineScriptWorld.h"

#include <memory>
#include <string>

namespace engine {

struct HarnessOptions {
    std::string contentDir;   // the built content folder (tests get TIBBLE_CONTENT_DIR)
    int width = 1920;         // screen pixels
    int height = 1080;
    uint64_t seed = 1;
    bool drawFrames = false;  // render every frame (screenshots render on demand anyway)
};

class Harness {
public:
    explicit Harness(HarnessOptions options);
    ~Harness();

    [[nodiscard]] Engine& engine() { return *engine_; }
    [[nodiscard]] Scene& scene() { return engine_->scene(); }
    [[nodiscard]] const Scene& scene() const { return engine_->scene(); }
    [[nodiscard]] HeadlessPlatform& platform() { return platform_; }
    [[nodiscard]] const LogCapture& log() const { return log_; }

    // Content.
    SceneObject* instantiate(const std::string& resourcePath, SceneObject* parent = nullptr);
    LoadResult instantiateJson(const std::string& json, SceneObject* parent = nullptr);
    LoadResult loadScene(const std::string& relativeFile);
    LoadResult loadSceneJson(const std::string& json);
    // A main camera at (0, 0, -10) that shows the game's 19.2 x 10.8 world on a 16:9 screen.
    Camera& addCamera(float orthographicSize = 5.4f);
    [[nodiscard]] SceneObject* find(const std::string& path) const { return engine_->scene().find(path); }

    // Time.
    void frames(int count = 1);
    void seconds(float seconds);

    // Touches in world units (through the main camera); each call runs the frames it needs.
    void down(Vec2 world);
    void move(Vec2 world);
    void up();
    void tap(Vec2 world);
    void drag(Vec2 fromWorld, Vec2 toWorld, int moveFrames = 10);
    void hold(Vec2 world, float seconds);
    // The same at screen pixels (origin bottom left).
    void downScreen(Vec2 pixels);
    void moveScreen(Vec2 pixels);
    void tapScreen(Vec2 pixels);
    [[nodiscard]] Vec2 toScreen(Vec2 world) const;

    // Runs a touch script (Script.h) to its end and one frame more; false with its error otherwise.
    bool runScript(const std::string& text, std::string* error = nullptr);

    // Renders the current state to a PNG.
    bool screenshot(const std::string& path) { return engine_->screenshot(path); }

private:
    LogCapture log_;
    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
    EngineScriptWorld world_;
    Vec2 lastPointer_;
};

}  // namespace engine
