#pragma once
// Engine: one running world. It owns the scene and the engine systems (input, physics, tweens,
// sound, drawing, content) and runs one frame in the engine's fixed order:
//   1. platform events become this frame's input (and the interface's pointer events)
//   2. the main-thread queue        3. physics step (trigger events)
//   4. start()                      5. update()
//   6. delayed calls, routines      7. tweens
//   8. deferred destruction         9. render
// The platform backends drive it through the Runtime's callbacks (Runtime.h); tests and benchmarks
// call frame() themselves.

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atlas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Platform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ModalLayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioLibrary;
class CanvasLayer;
class DebugDraw;
class EventSystem;
class FontLibrary;
class SkeletonLibrary;

struct EngineConfig {
    std::string contentDir;   // the content folder (templates, scenes, art, i18n)
    uint64_t seed = 1;        // the random generator's seed
    int tweenCapacity = 300;  // tweens and sequences reserved up front
    int sequenceCapacity = 20;
};

class Engine {
public:
    Engine(Platform& platform, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] Scene& scene() { return *scene_; }
    [[nodiscard]] Platform& platform() { return platform_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] PhysicsWorld& physics() { return *physics_; }
    [[nodiscard]] TweenManager& tweens() { return tweens_; }
    [[nodiscard]] AudioSystem& audio() { return *audio_; }
    [[nodiscard]] SceneRenderer& renderer() { return *renderer_; }
    [[nodiscard]] Atlas& atlas() { return *atlas_; }
    [[nodiscard]] MainThreadQueue& mainThread() { return mainThread_; }
    [[nodiscard]] ContentLoader& loader() { return loader_; }
    [[nodiscard]] Resources& resources() { return resources_; }
    [[nodiscard]] EventSystem& events() { return *events_; }
    [[nodiscard]] FontLibrary& fonts() { return *fonts_; }
    // The view of what the touch sees, drawn over everything; off until switched on.
    [[nodiscard]] DebugDraw& debugDraw() { return *debugDraw_; }
    [[nodiscard]] const EngineConfig& config() const { return config_; }

    // One whole frame of `deltaSeconds` (steps 1 to 8, then 9 when the platform draws frames). The
    // screen takes the size of the platform's device at its start.
    void frame(float deltaSeconds);
    // While held, the game hears no touch and no back key (a system overlay is in front of it); the
    // overlays read input() themselves.
    void holdTouches(bool held);
    [[nodiscard]] bool touchesHeld() const { return touchesHeld_; }
    // True while the world hears no touch this frame (touches held, or a popup layer stands, or a
    // finger that was down under one has not lifted yet).
    [[nodiscard]] bool worldShielded() const { return worldShielded_; }

    // Adds work run every frame right after the main-thread queue (service clocks); in adding order.
    void addFrameHook(std::function<void(float deltaSeconds)> hook) { frameHooks_.push_back(std::move(hook)); }
    // Renders the current state to a PNG file (whatever the platform draws otherwise).
    [[nodiscard]] bool screenshot(const std::string& path);

private:
    void takeScreenSize();

    Platform& platform_;
    EngineConfig config_;
    MainThreadQueue mainThread_;
    Input input_;
    Input blank_; // what the scene reads while its touches are held back: never fed
    bool touchesHeld_ = false;
    bool worldShielded_ = false;
    long long framesRun_ = 0;
    ModalLayers modals_;
    TweenManager tweens_;
    std::shared_ptr<Atlas> atlas_;
    ContentLoader loader_;
    Resources resources_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SkeletonLibrary> skeletons_;
    std::vector<std::function<void(float)>> frameHooks_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<CanvasLayer> canvasLayer_;
    std::unique_ptr<DebugDraw> debugDraw_;
};

// Registers every engine component class and teaches the loader the engine's field types and part
// names ("sprite", "shape", "box", ...); with a clip library, clip names are checked against it.
// Safe to call more than once.
void registerEngineComponents(ContentLoader& loader, const AudioLibrary* clips = nullptr);

}  // namespace engine
