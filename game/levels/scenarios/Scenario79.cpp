/*
 * Three inputs work side by side: shakes are counted until the bun appears, touches turn keys, and
 * a target report runs finalAction. The keys share no state with the other two. finalAction does
 * not complete the level itself but leaves that to a callback that runs after its scale tween.
 */
#include "game/levels/scenarios/Scenario79.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario79::TargetReached(int /*indexTag*/) {
    finalAction();
}

void Scenario79::DoShakingAction() {
    ++shakeCount;
    // The count is raised first, so the calls that make it 1, 2 and 3 return here and the one that
    // makes it 4 goes on. After that bunActive turns later shakes away, otherwise a bun already
    // dragged off would jump back to the tree.
    if (shakeCount < kShakesForBun || bunActive) return;
    bunActive = true;
    engine::SceneObject* b = bun.get();
    const engine::SceneObject* tree = treeObj.get();
    if (!b || !tree) return;
    // The tree moves while it is dragged, so its position is read at this moment, and the bun is
    // placed before it is shown.
    b->transform().setPosition(tree->transform().position());
    b->setActive(true);
}

void Scenario79::OnTargetHit(const std::string& hitInfoName) {
    // The members are references, so setting rotated through a const Key still writes the
    // scenario's own field. A copied bool would lose the mark on return and the key would turn
    // again.
    struct Key {
        const char* name;
        engine::Ref<engine::SceneObject>& key;
        bool& rotated;
    };
    const Key keys[] = {{"key1", key1, key1Rotated},
                        {"key2", key2, key2Rotated},
                        {"key3", key3, key3Rotated},
                        {"key4", key4, key4Rotated},
                        {"key5", key5, key5Rotated}};
    for (const Key& k : keys) {
        if (hitInfoName != k.name || k.rotated) continue;
        k.rotated = true;
        if (engine::SceneObject* o = k.key.get()) o->transform().rotate({0, 0, kKeyTurnDegrees});
    }
}

void Scenario79::finalAction() {
    setShown(dooeOpen, true);
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    // The callback follows the scale in the sequence, while the move below runs beside it with the
    // same duration, so shrinking and walking end together.
    tweens.sequence()
        .append(tweens.scale(cat, engine::Vec3{kCatInsideScale, kCatInsideScale, 1.0f}, kWalkInSeconds))
        .appendCallback(this, [this] { CaseCompleted(); });
    tweens.move(cat, kCatInsidePosition, kWalkInSeconds);
}

void Scenario79::reflect(engine::Reflect<Scenario79>& r) {
    r.base<ScenarioMain>();
    r.field("cat", &Scenario79::cat)
        .field("bun", &Scenario79::bun)
        .field("treeObj", &Scenario79::treeObj)
        .field("key1", &Scenario79::key1)
        .field("key2", &Scenario79::key2)
        .field("key3", &Scenario79::key3)
        .field("key4", &Scenario79::key4)
        .field("key5", &Scenario79::key5)
        .field("dooeOpen", &Scenario79::dooeOpen)
        .field("key1Rotated", &Scenario79::key1Rotated)
        .field("key2Rotated", &Scenario79::key2Rotated)
        .field("key3Rotated", &Scenario79::key3Rotated)
        .field("key4Rotated", &Scenario79::key4Rotated)
        .field("key5Rotated", &Scenario79::key5Rotated)
        .field("shakeCount", &Scenario79::shakeCount)
        .field("bunActive", &Scenario79::bunActive);
    r.operation("finalAction", &Scenario79::finalAction);
}

} // namespace game
