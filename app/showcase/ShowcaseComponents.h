#pragma once
// Two small components of the engine's showcase scene (scenes/showcase.json): a box that follows the
// finger, and a goal that counts the boxes it receives in the save. They show the engine end to end
// (touch, hit test, trigger, store) without any of the game's rules.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class ParticleSystem;
}

namespace showcase {

// Follows the first touch while a touch that began on this object is down.
class ShowcaseDrag : public engine::Component {
public:
    void update() override;
    static void reflect(engine::Reflect<ShowcaseDrag>& r);

private:
    bool dragging_ = false;
};

// Adds one to the int `storeKey` of the save each time an object named `acceptName` enters it, and
// plays its celebration burst (when it has one).
class ShowcaseGoal : public engine::Component {
public:
    std::string acceptName = "box";
    std::string storeKey = "showcase.goals";
    engine::Ref<engine::ParticleSystem> burst;
    void onTriggerEnter(engine::Collider2D& other) override;
    static void reflect(engine::Reflect<ShowcaseGoal>& r);
};

// Registers the showcase's classes (these two and ShowcasePanel); safe to call more than once.
void registerShowcaseComponents();

}  // namespace showcase
