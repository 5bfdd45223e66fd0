/*
 * Polls the store every frame and mirrors its saving state in the panel, retrying on a timer while
 * saving fails.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/KeyValueStore.h"

namespace game {
namespace {

constexpr float kRetrySeconds = 5;

} // namespace

void SaveNotice::update() {
    engine::KeyValueStore* store = scene().system<engine::KeyValueStore>();
    engine::SceneObject* shown = panel.get();
    if (!store || !shown) return;
    bool saving = store->saving();
    // The timer also runs while saving works, so after 5 s of normal play the first retry comes in
    // the same frame the failure is seen; later ones are at least 5 s apart.
    sinceRetry_ += scene().time().deltaTime;
    if (!saving && sinceRetry_ >= kRetrySeconds) {
        sinceRetry_ = 0;
        saving = store->retrySaving();
    }
    // The panel's own active flag remembers what was last shown, so the switch and the log line
    // happen on changes only.
    if (shown->activeSelf() == !saving) return;
    shown->setActive(!saving);
    engine::log(saving ? "Progress is saved again; the notice is gone"
                       : "Progress cannot be saved; the player is told");
}

void SaveNotice::reflect(engine::Reflect<SaveNotice>& r) {
    r.field("panel", &SaveNotice::panel);
}

} // namespace game
