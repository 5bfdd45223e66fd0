// Hints and keys of the game manager: the hint button, paying in keys, adding keys, the key
// counter's position and the key shop.

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/services/Advert.h"
#include "engine/services/Analytics.h"
#include "game/core/GameManager.h"
#include "game/core/GameShopScript.h"
#include "game/core/Sounds.h"
#include "game/core/TipMarkAnimation.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/services/AdManager.h"
#include "game/shared/Player.h"
#include "game/shared/Screens.h"

#include <string>

namespace game {
namespace {

constexpr int kExtraTipCost = 10;
constexpr int kRewardKeys = 30;

}  // namespace

void GameManager::OnShowTipClicked() {
    sounds::click();
    if (auto* analytics = scene().system<engine::GameAnalytics>())
        analytics->customEvent("tip_use_" + std::to_string(currentScenarioOrderIndex));
    if (useedTip) {
        if (ScenarioMain* level = currentLevel()) level->showTips();
        return;
    }
    if (!UseKey(false)) return;
    if (ScenarioMain* level = currentLevel()) level->showTips();
    setShown(btnUseTipsOn, true);
    if (TipMarkAnimation* hop = tipMarkAnimation.get()) {
        hop->playAnimation = true;
        hop->playMoveAnimation();
    }
    useedTip = true;
}

bool GameManager::UseKey(bool extraTip) {
    sounds::hintClick();
    const int keys = Player(scene()).getKeys();
    int left = 0;
    if (extraTip && keys >= kExtraTipCost) {
        left = keys - kExtraTipCost;
    } else if (extraTip || keys < TipCost) {
        ShowGameShop();
        return false;
    } else {
        left = keys - TipCost;
    }
    Player(scene()).setKeys(left);
    showKeyCount();
    return true;
}

void GameManager::AddKey(int amount) {
    // A reward reported on another thread is counted on the main thread, where the store and the
    // counter are read and written; the registered manager of that moment takes it.
    if (std::this_thread::get_id() != mainThread_ && mainQueue_) {
        mainQueue_->post([amount] {
            if (instance) instance->AddKey(amount);
        });
        return;
    }
    Player(scene()).setKeys(Player(scene()).getKeys() + amount);
    showKeyCount();
}

void GameManager::GiveReward() {
    AddKey(kRewardKeys);
}

engine::Vec3 GameManager::GetKeysPos() const {
    engine::SceneObject* icon = keyPosUIobj.get();
    return icon ? placedWorldPosition(*icon) : engine::Vec3{};
}

void GameManager::ShowGameShop() {
    sounds::click();
    if (currentScenario) showHideScenarioUI(false);
    setShown(GameShop, true);
    setShown(btnBack, true);
    // One popup at a time: the settings popup does not open over the shop.
    setShown(btnSetting, false);
    AdManager* adverts = AdManager::instance;
    if (!adverts) return;
    if (adverts->rewardedAd && adverts->rewardedAd->isLoaded()) {
        if (GameShopScript* shop = gameShopScript.get()) shop->ShowItemAd(true);
    } else {
        adverts->CreateAndLoadRewardedAd();
    }
}

void GameManager::HideGameShop() {
    setShown(GameShop, false);
    // The screen now under the shop gets its own buttons back, whatever it was when the shop opened:
    // a level solved meanwhile shows its passed screen, which has neither back nor hint buttons.
    const bool passedScreen = isShown(btnNext);
    if (currentScenario && !passedScreen) showHideScenarioUI(true);
    if (passedScreen) setShown(btnBack, false);
}

}  // namespace game
