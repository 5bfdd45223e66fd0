#pragma once
// SkeletonAnimation: an animated skeleton in the world. On first use (its first update, draw or
// state() call, so fields set after creation count) it loads its skeleton file through the scene's
// SkeletonLibrary and plays `animationName` on track 0; it advances its animation
// state by the scene's delta time in update() (where the state's events are delivered), and draws
// the posed skeleton as a Renderer: its origin at the object, skeleton units times worldScale.
//
//   auto* cat = object.getComponent<SkeletonAnimation>();
//   cat->state().setAnimation(1, "happy", true);

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class ComponentRegistry;

class SkeletonAnimation : public Renderer {
public:
    std::string skeletonFile = "art/cat.json";  // content path of the skeleton
    std::string animationName;                  // played on track 0 from the start ("" for none)
    bool loop = true;                           // whether that starting animation loops
    float timeScale = 1;                        // multiplies the scene's delta time
    float worldScale = 0.01f;                   // world units per skeleton unit

    // The animation state. Works before the first frame and while the object is inactive (the state
    // then advances once the object is active).
    [[nodiscard]] AnimationState& state();
    // The posed skeleton (as of the last update).
    [[nodiscard]] const Skeleton& skeleton();

    void update() override;
    [[nodiscard]] Rect worldBounds() const override;
    void draw(DrawList& list, const RenderContext& context) override;

    static void reflect(Reflect<SkeletonAnimation>& r);

private:
    void ensureLoaded() const;
    void pose() const;
    [[nodiscard]] Affine2 skeletonToWorld() const;

    // Loaded on first use, from const queries too (bounds).
    mutable std::unique_ptr<Skeleton> skeleton_;
    mutable std::unique_ptr<AnimationState> state_;
};

// Registers SkeletonAnimation. Call it after registerRenderComponents (its base is Renderer).
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace engine
