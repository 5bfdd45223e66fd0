// The passed screen of the game manager: the pass is recorded and reported, the level list
// refreshed, the passed picture played, the title advanced and the review offered once.

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Analytics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScreenFade.h"
#include "game/core/GameManager.h"
#include "game/core/PrizeProgress.h"
#include "game/core/ProgressBar.h"
#include "game/core/Sounds.h"
#include "game/core/UIScenariosList.h"
#include "game/shared/Player.h"
#include "game/shared/Screens.h"

namespace game {
namespace {

// Order index -> the named event sent on every pass of that scenario.
const char* milestoneEvent(int orderIndex) {
    switch (orderIndex) {
    case 9:
        return "level_10";
    case 14:
        return "level_15";
    case 19:
        return "level_20";
    default:
        return nullptr;
    }
}

constexpr int kReviewFromLevelNumber = 5;

}  // namespace

void GameManager::playPassedAnimation() {
    const int o = currentScenarioOrderIndex;
    // The pass, the title and the review flag are written together: a crash in between would
    // leave the title bar behind the progress for good.
    const Player::Event pass{Player(scene())};
    if (auto* analytics = scene().system<engine::GameAnalytics>())
        analytics->levelComplete(o + 1, {{"version", localVersion}});
    if (const char* milestone = milestoneEvent(o))
        if (auto* events = scene().system<engine::EventAnalytics>()) events->event(milestone);
    const bool levelUp = Player(scene()).incrementProgressIndex(o);
    if (UIScenariosList* list = uIScenariosList.get()) {
        list->updateItem(o);
        list->updateItem(o + 1);
    }
    setUniformScale(passedImg, 0);
    setShown(passedImg, true);
    // Without a picture the sequence still runs its time, so the music comes back all the same.
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    tweens.sequence()
        .append(tweens.scale(passedImg, 1.15f, 0.4f))
        .append(tweens.scale(passedImg, 1.0f, 0.08f))
        .appendCallback(this, [] { sounds::pauseMusic(false); });
    if (engine::ParticleSystem* fx = passedFX1.get()) fx->play();
    if (engine::ParticleSystem* fx = passedFX2.get()) fx->play();
    setShown(btnNext, true);
    fadeToNewScreen();
    ShowTitlePG(levelUp);
    HideGameUI();
    setShown(sroud, true);
    if (o + 1 >= kReviewFromLevelNumber && !Player(scene()).getRateUsShown()) {
        Player(scene()).setRateUsShown();
        startRoutine(reviewRoutine());
    }
}

void GameManager::fadeToNewScreen() {
    if (engine::ScreenFade* fade = screenFade.get()) fade->play();
}

void GameManager::endPassedScreenEffects() {
    if (engine::ParticleSystem* fx = passedFX1.get()) fx->stop();
    if (engine::ParticleSystem* fx = passedFX2.get()) fx->stop();
}

void GameManager::ShowTitlePG(bool levelUp) {
    const int title = Player(scene()).getTitle();
    if (title < 0 || static_cast<size_t>(title) >= TitleLevels.size()) return;
    setShown(titleProgress, true);
    if (!levelUp) return;
    const int goal = TitleLevels[static_cast<size_t>(title)];
    const int current = Player(scene()).getTitleProgress();
    if (engine::SceneObject* panel = titleProgress.get())
        if (auto* bar = panel->getComponent<ProgressBar>()) {
            bar->setActivePrize(title);
            bar->SetTextProgress(current, goal);
            const float percent =
                goal != 0 ? static_cast<float>(current) / static_cast<float>(goal) * 100.0f : 100.0f;
            bar->SetPercent(percent, true, current == goal);
            const size_t next = static_cast<size_t>(title) + 1;
            if (current >= goal)
                bar->showNextTitleAfterGoal(next < TitleLevels.size() ? static_cast<int>(next) : -1,
                                            next < TitleLevels.size() ? TitleLevels[next] : 0);
        }
    if (current < goal) {
        Player(scene()).setTitleProgress(current + 1);
    } else {
        Player(scene()).setTitle(title + 1);
        Player(scene()).setTitleProgress(1);
        if (PrizeProgress* prizes = prizeProgress.get()) prizes->UpdtaeTitle();
    }
}

}  // namespace game
