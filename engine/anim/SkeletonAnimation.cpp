/*
 * Connects a skeleton and its animation state to the scene as a component. Every entry point that
 * needs them calls ensureLoaded first, which builds both once and poses them, so bounds and
 * drawing work before any update. Each update then advances the state and poses again, while draw
 * only reads the last pose.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonDrawer.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void SkeletonAnimation::ensureLoaded() const {
    // state_ marks the whole load as done, so it is set after skeleton_. Later changes to
    // skeletonFile, animationName or loop do not reload anything.
    if (state_) return;
    std::shared_ptr<const SkeletonData> data;
    if (SkeletonLibrary* library = scene().system<SkeletonLibrary>()) {
        data = library->get(skeletonFile);
    } else {
        log("ANIM: no skeleton library in the scene; ", object().path(), " draws nothing");
        // An empty skeleton keeps the later calls free of null checks, and as the load then counts
        // as done, the message is logged once per component.
        auto empty = std::make_shared<SkeletonData>();
        empty->source = skeletonFile;
        data = std::move(empty);
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    if (!animationName.empty()) {
        // The first frame already shows the starting animation, without a fade from the setup pose.
        if (TrackEntryPtr entry = state_->setAnimation(0, animationName, loop)) entry->mixDuration = 0;
    }
    pose();
}

AnimationState& SkeletonAnimation::state() {
    ensureLoaded();
    return *state_;
}

const Skeleton& SkeletonAnimation::skeleton() {
    ensureLoaded();
    return *skeleton_;
}

void SkeletonAnimation::update() {
    ensureLoaded();
    state_->update(scene().time().deltaTime * timeScale);
    pose();
}

// The order matters: apply writes local poses, and the world transforms are computed from them.
void SkeletonAnimation::pose() const {
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransforms();
}

Affine2 SkeletonAnimation::skeletonToWorld() const {
    // Scales before placing: at worldScale 0.01, a point 200 skeleton units out lies 2 units from
    // the object's origin in its local space.
    return localToWorld() * Affine2::scale({worldScale, worldScale});
}

Rect SkeletonAnimation::worldBounds() const {
    ensureLoaded();
    return transformedBounds(skeletonToWorld(), skeletonBounds(*skeleton_));
}

void SkeletonAnimation::draw(DrawList& list, const RenderContext& context) {
    ensureLoaded();
    SkeletonPaint paint;
    paint.toPixels = context.worldToPixels * skeletonToWorld();
    paint.tint = color;
    paint.atlas = context.atlas;
    paint.atlasTexture = context.atlasTexture;
    drawSkeleton(list, *skeleton_, paint);
}

void SkeletonAnimation::reflect(Reflect<SkeletonAnimation>& r) {
    r.base<Renderer>();
    r.field("skeletonFile", &SkeletonAnimation::skeletonFile)
        .field("animationName", &SkeletonAnimation::animationName)
        .field("loop", &SkeletonAnimation::loop)
        .field("timeScale", &SkeletonAnimation::timeScale)
        .field("worldScale", &SkeletonAnimation::worldScale);
}

void registerAnimComponents(ComponentRegistry& registry) { registry.add<SkeletonAnimation>("SkeletonAnimation"); }

}  // namespace engine
