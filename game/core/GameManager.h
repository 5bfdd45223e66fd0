#pragma once
// GameManager: the game's central component. It owns the screen state (title, level list, level,
// passed screen, key shop), the one live level object and the player's place in the play order while
// a level runs, and drives the level loop: play, load a scenario, show its goal, record the pass, go
// on or go back. Keys and hints, the passed screen and the daily bonus check are its operations too.
// Levels, list buttons, popups and the advert manager reach it through `instance`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Text;
class ReviewFlow;
}  // namespace engine

namespace game {

class GameShopScript;
class PrizeProgress;
class TipMarkAnimation;
class UIScenariosList;

class GameManager : public engine::Component {
public:
    static constexpr const char* localVersion = "1";  // "version" parameter of the level events
    static constexpr int TipCost = 30;
    // The registered game manager (the first one created), or nullptr.
    static GameManager* instance;

    // Authored fields, in declaration order.
    std::vector<int> TitleLevels{5, 15, 25};
    std::map<int, std::string> dictCaseTxt;  // goal text per scenario number; filled at creation
    engine::Ref<engine::SceneObject> debugObj;
    engine::Ref<engine::SceneObject> sroud;
    engine::Ref<engine::SceneObject> passedImg;
    engine::Ref<engine::ParticleSystem> passedFX1;
    engine::Ref<engine::ParticleSystem> passedFX2;
    engine::Ref<engine::SceneObject> btnNext;
    engine::Ref<engine::SceneObject> IntroGame;
    engine::Ref<engine::SceneObject> ScenariosList;
    engine::Ref<engine::SceneObject> GameShop;
    engine::Ref<engine::SceneObject> scenarioGoal;
    engine::Ref<engine::SceneObject> btnBack;
    engine::Ref<engine::SceneObject> btnSetting;
    engine::Ref<engine::SceneObject> btnTipsShop;
    engine::Ref<engine::SceneObject> btnUseTips;
    engine::Ref<engine::SceneObject> keyPosUIobj;
    engine::Ref<TipMarkAnimation> tipMarkAnimation;
    engine::Ref<engine::SceneObject> btnUseTipsOn;
    engine::Ref<engine::SceneObject> btnSkip;
    engine::Ref<engine::Text> tipsAmount;
    engine::Ref<engine::Text> ScenarioGoalTxt;
    engine::Ref<UIScenariosList> uIScenariosList;
    engine::Ref<engine::SceneObject> titleProgress;
    engine::Ref<PrizeProgress> prizeProgress;
    engine::Ref<GameShopScript> gameShopScript;
    // Run-time state.
    engine::Ref<engine::SceneObject> currentScenario;
    int currentScenarioOrderIndex = 0;
    bool useedTip = false;
    std::shared_ptr<engine::ReviewFlow> _reviewManager;

    GameManager();
    ~GameManager() override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Level loop.
    void LoadScenario(int index, int orderIndex);
    void ShowScenarioGoal(int index, int orderIndex);
    void OnpLayClicked();
    void OnBackBtn();
    void ShowScenariosList();
    void HideGameUI();
    void showHideScenarioUI(bool on);
    void showShroud(bool on);
    void GoToNextScenario();
    void OnSetting();
    void showRateUs();
    void DEBUG_OnReset() {}
    void DEBUG_OnTitle() {}
    void DEBUG_AddKeys() {}
    void DEBUG_UnlockAll() {}
    void DBUG_OpenDailyBonus() {}

    // Passed screen and titles.
    void playPassedAnimation();

    // Hints and keys.
    void OnShowTipClicked();
    [[nodiscard]] bool UseKey(bool extraTip);
    void AddKey(int amount);
    void GiveReward();
    [[nodiscard]] engine::Vec3 GetKeysPos() const;
    void ShowGameShop();
    void HideGameShop();
    void SetTipActive() {}
    void SetTipDisable() {}
    [[nodiscard]] bool getTipActive() const { return useedTip; }

    // Daily bonus.
    void CheckDailyBonus();
    void OpenDailyBonus();

    static void reflect(engine::Reflect<GameManager>& r);

private:
    void ShowTitlePG(bool levelUp);
    engine::Routine reviewRoutine();
    void showKeyCount();
};

}  // namespace game
