#include "engine/runtime/Engine.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipRefReader.h"
#include "engine/audio/SoundKit.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/debug/DebugDraw.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The synthesised clips are immutable, so one process makes them once per sample rate and every
// engine it runs (tests make many) shares them.
void addSharedSoundKit(AudioLibrary& library, int sampleRate) {
    static std::mutex mutex;
    static std::map<int, AudioLibrary> made;
    std::lock_guard lock(mutex);
    auto it = made.find(sampleRate);
    if (it == made.end()) {
        it = made.emplace(sampleRate, AudioLibrary{}).first;
        kit::addSoundKit(it->second, sampleRate);
    }
    library.addAll(it->second);
}

// The atlas is read-only once loaded, and decoding its picture is the slowest part of starting an
// engine: engines of one process share it per content folder.
std::shared_ptr<Atlas> sharedAtlas(const std::string& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Atlas>> loaded;
    std::lock_guard lock(mutex);
    if (auto atlas = loaded[folder].lock()) return atlas;
    auto atlas = std::make_shared<Atlas>();
    atlas->load(folder);
    loaded[folder] = atlas;
    // Keep the last one alive between engines (tests make one after another).
    static std::shared_ptr<Atlas> keep;
    keep = atlas;
    return atlas;
}

} // namespace

void registerEngineComponents(ContentLoader& loader, const AudioLibrary* clips) {
    static const bool registered = [] {
        ComponentRegistry& registry = ComponentRegistry::global();
        registerRenderComponents(registry);
        registerAnimComponents(registry);
        registerPhysicsComponents(registry);
        registerAudioComponents(registry);
        registerUiComponents(registry);
        return true;
    }();
    (void)registered;
    loader.addConverter<ClipRef>(
        [clips](const nlohmann::json& v, ClipRef& out) { return readClipRef(v, out, clips); });
    loader.addPart("sprite", "SpriteRenderer");
    loader.addPart("shape", "ShapeRenderer");
    loader.addPart("particles", "ParticleSystem");
    loader.addPart("box", "BoxCollider2D");
    loader.addPart("circle", "CircleCollider2D");
    loader.addPart("polygon", "PolygonCollider2D");
    loader.addPart("audio", "AudioSource");
    loader.addPart("camera", "Camera");
    registerUiContent(loader);
}

Engine::Engine(Platform& platform, EngineConfig config)
    : platform_(platform), config_(std::move(config)), resources_(config_.contentDir, loader_) {
    Random::seed(config_.seed);
    tweens_.init(config_.tweenCapacity, config_.sequenceCapacity);
    atlas_ = sharedAtlas(config_.contentDir + "/art");
    renderer_ = std::make_unique<SceneRenderer>(platform_.renderDevice(), *atlas_);
    // The pixels decode while the fonts, sounds and scene load; the first drawn frame uploads them.
    if (platform_.drawsFrames()) renderer_->prepareAtlas();
    fonts_ = std::make_unique<FontLibrary>();
    fonts_->load(config_.contentDir);
    skeletons_ = std::make_unique<SkeletonLibrary>(config_.contentDir);
    audio_ = std::make_unique<AudioSystem>(platform_.makeAudioBackend());
    addSharedSoundKit(audio_->library(), audio_->clipRate());
    registerEngineComponents(loader_, &audio_->library());

    scene_ = std::make_unique<Scene>();
    Scene& s = *scene_;
    s.setSystem<Input>(&input_);
    s.setSystem<ModalLayers>(&modals_);
    s.setSystem<TweenManager>(&tweens_);
    s.setSystem<AudioSystem>(audio_.get());
    s.setSystem<MainThreadQueue>(&mainThread_);
    s.setSystem<Resources>(&resources_);
    s.setSystem<FontLibrary>(fonts_.get());
    s.setSystem<SkeletonLibrary>(skeletons_.get());
    s.setSystem<Platform>(&platform_);
    renderer_->attach(s);
    physics_ = std::make_unique<PhysicsWorld>(s);
    s.setSystem<PhysicsWorld>(physics_.get());
    // The pointer hit test picks the collider drawn on top: the renderers' sorting order decides.
    physics_->setSortingKey([](const SceneObject& o) {
        const Renderer* r = o.getComponent<Renderer>();
        return r ? r->sortingOrder : 0;
    });
    events_ = std::make_unique<EventSystem>(s);
    s.setSystem<EventSystem>(events_.get());
    canvasLayer_ = std::make_unique<CanvasLayer>(s, *renderer_, fonts_.get());
    debugDraw_ = std::make_unique<DebugDraw>(*renderer_, fonts_.get());
    renderer_->addLayer(*debugDraw_);
    s.setSystem<DebugDraw>(debugDraw_.get());
    takeScreenSize(); // before anything is created
}

Engine::~Engine() {
    // The interface layer and the physics world let go of the scene's objects before it goes; the
    // systems components may still reach while they are destroyed (sound, tweens) outlive it.
    renderer_->removeLayer(*debugDraw_);
    scene_->setSystem<DebugDraw>(nullptr);
    canvasLayer_.reset();
    scene_->setSystem<EventSystem>(nullptr);
    events_.reset();
    physics_.reset();
    scene_.reset();
}

void Engine::takeScreenSize() {
    scene_->screen().width = platform_.renderDevice().width();
    scene_->screen().height = platform_.renderDevice().height();
}

void Engine::frame(float deltaSeconds) {
    // The music is made once the first frame has been shown (in a browser, once its frame callback
    // has returned), so that it neither competes with that frame for the processor nor adds its
    // working memory to the atlas's while that is uploaded.
    if (framesRun_ == 1) audio_->library().startMaking();
    ++framesRun_;
    Scene& s = *scene_;
    takeScreenSize();
    s.time().advance(deltaSeconds);
    input_.beginFrame();
    mainThread_.drain();
    for (auto& hook : frameHooks_)
        hook(s.time().deltaTime);
    // The interface hears the touch unless an overlay holds it; the back key goes to the screen in
    // front. Then the world hears it unless a popup layer stands (opened by this very touch, maybe).
    s.setSystem<Input>(touchesHeld_ ? &blank_ : &input_);
    events_->update();
    if (!touchesHeld_ && input_.backPressed()) pressBack(s);
    worldShielded_ = touchesHeld_ || modals_.any() || (worldShielded_ && input_.touchCount() > 0);
    s.setSystem<Input>(worldShielded_ ? &blank_ : &input_);
    physics_->step();
    s.runStarts();
    s.runUpdates();
    s.runDelayedCalls();
    s.runRoutines();
    tweens_.update(s.time().deltaTime);
    s.flushDestroyed();
    audio_->update(s.time().deltaTime);
    fonts_->beginFrame();
    if (platform_.drawsFrames()) renderer_->render(s);
}

void Engine::holdTouches(bool held) {
    touchesHeld_ = held;
    // At once, not only from the next frame: the overlays may go away between frames.
    worldShielded_ = held || modals_.any();
    scene_->setSystem<Input>(worldShielded_ ? &blank_ : &input_);
}

bool Engine::screenshot(const std::string& path) {
    return renderFrameToPng(*scene_, *renderer_, path);
}

} // namespace engine
