/*
 * Drives an Engine on a headless platform frame by frame. World points are mapped to pixels and
 * sent to the engine's input as pointer 0, and each press, move or release then runs one frame
 * before returning. Files load through the engine's resources, JSON text through its loader.
 */
#include "engine/testing/Harness.h"

#include "engine/core/Camera.h"
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Callers detect failure by a non-empty error, so it must come in empty; the null JSON returned
// then looks the same as a parsed "null".
nlohmann::json parseOrFail(const std::string& text, std::string& error) {
    auto parsed = parseJson(text, error);
    if (!parsed) error = "test JSON: " + error;
    return parsed ? std::move(*parsed) : nlohmann::json();
}

}  // namespace

// Members are built in declaration order: the platform must exist before the engine that takes it,
// and engine_ before world_ dereferences it.
Harness::Harness(HarnessOptions options)
    : platform_(options.width, options.height, 1.0f / 60.0f, options.drawFrames),
      engine_(std::make_unique<Engine>(platform_, EngineConfig{options.contentDir, options.seed})),
      world_(*engine_) {}

Harness::~Harness() = default;

SceneObject* Harness::instantiate(const std::string& resourcePath, SceneObject* parent) {
    return engine_->resources().instantiate(resourcePath, engine_->scene(), parent);
}

LoadResult Harness::instantiateJson(const std::string& json, SceneObject* parent) {
    std::string error;
    nlohmann::json j = parseOrFail(json, error);
    if (!error.empty()) return {nullptr, error};
    return engine_->loader().instantiate(j, "test template", engine_->scene(), parent);
}

LoadResult Harness::loadScene(const std::string& relativeFile) {
    return engine_->resources().loadScene(relativeFile, engine_->scene());
}

LoadResult Harness::loadSceneJson(const std::string& json) {
    std::string error;
    nlohmann::json j = parseOrFail(json, error);
    if (!error.empty()) return {nullptr, error};
    return engine_->loader().loadScene(j, "test scene", engine_->scene());
}

Camera& Harness::addCamera(float orthographicSize) {
    SceneObject& o = engine_->scene().createObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().setLocalPosition({0, 0, -10});
    Camera& cam = o.addComponent<Camera>();
    cam.orthographicSize = orthographicSize;
    return cam;
}

void Harness::frames(int count) {
    for (int i = 0; i < count; ++i) engine_->frame(platform_.frameSeconds());
}

// Rounds to whole frames: at 1/60 s each, 0.5 s runs 30, and less than half a frame runs none.
void Harness::seconds(float s) { frames(static_cast<int>(std::lround(s / platform_.frameSeconds()))); }

// A point that cannot be mapped passes through unchanged, its world units read as pixels.
Vec2 Harness::toScreen(Vec2 world) const { return world_.worldToScreen(world).value_or(world); }

void Harness::downScreen(Vec2 pixels) {
    lastPointer_ = pixels;
    engine_->input().pointerDown(0, pixels);
    frames(1);
}

void Harness::moveScreen(Vec2 pixels) {
    lastPointer_ = pixels;
    engine_->input().pointerMove(0, pixels);
    frames(1);
}

void Harness::down(Vec2 world) { downScreen(toScreen(world)); }
void Harness::move(Vec2 world) { moveScreen(toScreen(world)); }

void Harness::up() {
    engine_->input().pointerUp(0, lastPointer_);
    frames(1);
}

void Harness::tapScreen(Vec2 pixels) {
    downScreen(pixels);
    up();
}

void Harness::tap(Vec2 world) { tapScreen(toScreen(world)); }

// With moveFrames 10 the moves land at 1/10 to 10/10 of the way, ending exactly on toWorld, for 12
// frames in all; with 0 the release happens at fromWorld.
void Harness::drag(Vec2 fromWorld, Vec2 toWorld, int moveFrames) {
    down(fromWorld);
    for (int i = 1; i <= moveFrames; ++i)
        move(fromWorld + (toWorld - fromWorld) * (static_cast<float>(i) / static_cast<float>(moveFrames)));
    up();
}

void Harness::hold(Vec2 world, float s) {
    down(world);
    seconds(s);
    up();
}

bool Harness::runScript(const std::string& text, std::string* error) {
    Script script;
    std::string parseError;
    if (!parseScript(text, "test script", script, parseError)) {
        if (error) *error = parseError;
        return false;
    }
    ScriptPlayer player(std::move(script), platform_.frameSeconds());
    // Each script step runs before its frame, so input it sends is there for that frame to handle.
    while (!player.finished()) {
        player.step(world_);
        frames(1);
    }
    frames(1);
    if (error) *error = player.error();
    return player.error().empty();
}

}  // namespace engine
