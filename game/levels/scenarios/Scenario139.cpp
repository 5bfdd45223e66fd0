/*
 * Solves the level on the right name and plays a tween on a wrong bag. `OnTargetHit` turns the
 * name into an index through `kWrongBags`, and `ShowWrongAnswer` uses it to pick from
 * `gameObjects`. A name that matches nothing is ignored.
 */
#include "game/levels/scenarios/Scenario139.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

#include <array>
#include <string_view>

namespace game {

namespace {

struct WrongBag {
    std::string_view name;
    int index;
};
// The indices must follow the order of `gameObjects`: "139_blue2" gives 2, so the third entry is
// animated.
constexpr std::array<WrongBag, 3> kWrongBags{{{"139_blue", 0}, {"139_green", 1}, {"139_blue2", 2}}};

constexpr float kSwellScale = 2.0f;
constexpr float kSwellSeconds = 0.6f;
constexpr float kVanishSeconds = 0.4f;

}  // namespace

void Scenario139::OnTargetHit(const std::string& hitInfoName) {
    if (hitInfoName == "139_red") {
        CaseCompleted();
        return;
    }
    for (const WrongBag& bag : kWrongBags)
        if (hitInfoName == bag.name) ShowWrongAnswer(bag.index);
}

void Scenario139::ShowWrongAnswer(int index) {
    if (index < 0 || index >= static_cast<int>(gameObjects.size())) return;
    const engine::Ref<engine::SceneObject>& bag = gameObjects[static_cast<size_t>(index)];
    if (!bag) return;
    auto& tweens = engine::TweenManager::of(*this);
    // Appended steps run in turn, so the bag reaches its full swell before it shrinks, 1 s in all.
    tweens.sequence()
        .append(tweens.scale(bag, kSwellScale, kSwellSeconds))
        .append(tweens.scale(bag, 0.0f, kVanishSeconds));
}

void Scenario139::reflect(engine::Reflect<Scenario139>& r) {
    r.base<ScenarioMain>();
    r.field("gameObjects", &Scenario139::gameObjects);
    r.operation("ShowWrongAnswer", &Scenario139::ShowWrongAnswer);
}

}  // namespace game
