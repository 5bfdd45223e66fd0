/*
 * Turns a trigger entry into a report to the level: the entering object's tag is looked up in a
 * fixed table, and its position there becomes the second index of TargetReachedTwo.
 */
#include "game/levels/framework/TwoCollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/framework/ScenarioMain.h"

#include <array>
#include <string_view>

namespace game {

int TwoCollisionDetector::getSecondIndex(const std::string& aimName) {
    // A tag's position is its result, so reordering the entries changes what levels receive; the
    // spelling "mainAimThrid" has to match the tag exactly.
    static constexpr std::array<std::string_view, 5> kTags = {"mainAim", "mainAimSecond", "mainAimThrid",
                                                              "mainAimFourth", "mainAimFifth"};
    for (size_t i = 0; i < kTags.size(); ++i)
        if (aimName == kTags[i]) return static_cast<int>(i);
    return -1;
}

void TwoCollisionDetector::onTriggerEnter(engine::Collider2D& other) {
    const int second = getSecondIndex(other.object().tag);
    // One test drops both the -1 of an unknown tag and the 0 of "mainAim".
    if (second < 1) return;
    if (ScenarioMain* level = activeScenario.get()) level->TargetReachedTwo(indexTag, second);
}

void TwoCollisionDetector::reflect(engine::Reflect<TwoCollisionDetector>& r) {
    r.field("activeScenario", &TwoCollisionDetector::activeScenario).field("indexTag", &TwoCollisionDetector::indexTag);
}

}  // namespace game
