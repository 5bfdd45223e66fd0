// The daily bonus check of the game manager: once six scenarios are passed, each start of the game
// asks the network time (in the background) and opens the popup when it is due.

#include "engine/content/Resources.h"
#include "engine/core/Scene.h"
#include "game/core/DailyBonus.h"
#include "game/core/GameManager.h"
#include "game/core/WorldTime.h"
#include "game/shared/Player.h"

namespace game {
namespace {

constexpr int kDailyBonusFromProgress = 6;
constexpr const char* kDailyBonusPopup = "Prefabs/DailyBonus";

}  // namespace

void GameManager::CheckDailyBonus() {
    if (Player(scene()).getProgressIndex() < kDailyBonusFromProgress) return;
    // The answer arrives in a later frame; by then this manager may be gone, so the callback keeps
    // only the save (owned by the services, as the HTTP client that calls back is) and reaches the
    // popup through the registered instance (DailyBonus::CheckOpen).
    WorldTime::GetNetTime(scene(), [player = Player(scene())](const engine::DateTime& now) {
        DailyBonus::CheckOpen(player, now);
    });
}

void GameManager::OpenDailyBonus() {
    if (auto* resources = scene().system<engine::Resources>())
        resources->instantiate(kDailyBonusPopup, scene());
}

}  // namespace game
