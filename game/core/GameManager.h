#pragma once
// GameManager: the game's central component. It owns the screen state (title, level list, level,
// passed screen, key shop), the one live level object and the player's place in the play order while
// a level runs, and drives the level loop: play, load a scenario, show its goal, record the pass, go
// on or go back. Keys and hints, the passed screen and the daily bonus check are its operations too.
// It hosts the levels (LevelHost): a level reports to it through that interface only; the advert
// manager hands it the keys of a rewarded advert through RewardReceiver. List buttons,
// popups and the advert manager reach it through `instance`.
//
// Its operations live in four files by concern: GameManagerLevels.cpp (the level loop, screens,
// settings, review), GameManagerPassed.cpp (passed screen and titles), GameManagerKeys.cpp (hints,
// keys, key shop), GameManagerDailyBonus.cpp (the daily check). Main thread only, except AddKey,
// which hands a call from another thread over to the main thread.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/framework/LevelHost.h"
#include "game/services/AdManager.h"

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class MainThreadQueue;
class ParticleSystem;
class ScreenFade;
class Text;
class ReviewFlow;
} // namespace engine

namespace game {

class GameShopScript;
class PrizeProgress;
class ScenarioMain;
class TipMarkAnimation;
class UIScenariosList;

class GameManager : public engine::Component, public LevelHost, public RewardReceiver {
public:
    static constexpr const char* localVersion = "1"; // "version" parameter of the level events
    static constexpr int TipCost = 30;
    // The registered game manager (the first one created), or nullptr.
    static GameManager* instance;

    // Authored fields, in declaration order.
    std::vector<int> TitleLevels{5, 15, 25};
    std::map<int, std::string> dictCaseTxt; // goal text per scenario number; filled at creation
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
    engine::Ref<engine::ScreenFade> screenFade;    // joins title, list, level and passed screen
    engine::Ref<engine::SceneObject> reviewThanks; // a short thanks after the player rated the game
    // Run-time state.
    engine::Ref<engine::SceneObject> currentScenario;
    int currentScenarioOrderIndex = 0;
    bool useedTip = false;
    std::shared_ptr<engine::ReviewFlow> _reviewManager;

    GameManager();
    ~GameManager() override;
    // Registers the instance, shows the key count, reserves the tweens.
    void awake() override;
    // The daily bonus check.
    void start() override;
    void onDestroy() override;

    // Level loop.
    // Loads scenario number `index` as the level at order index `orderIndex`; refused silently when
    // orderIndex is above the progress index.
    void LoadScenario(int index, int orderIndex);
    // Shows the goal panel: the level number `orderIndex`, ". ", the translated goal ("Ooops!" without one).
    void ShowScenarioGoal(int index, int orderIndex);
    // The play button: scenario 1 on a fresh store, the level list otherwise.
    void OnpLayClicked();
    // The back button: closes the shop, or leaves the list for the title, or the level for the list.
    void OnBackBtn();
    void ShowScenariosList();
    // Hides the level interface (a solved level).
    void HideGameUI();
    // The level interface switch: hint button (hopping) and back button.
    void showHideScenarioUI(bool on);
    void showShroud(bool on);
    // The next button: loads the waiting scenario and runs the interstitial schedule.
    void GoToNextScenario();
    // Opens the settings popup.
    void OnSetting();
    // Starts the store review routine.
    void showRateUs();
    void DEBUG_OnReset() {}
    void DEBUG_OnTitle() {}
    void DEBUG_AddKeys() {}
    void DEBUG_UnlockAll() {}
    void DBUG_OpenDailyBonus() {}

    // Passed screen and titles: records the pass of the current level and shows the passed screen.
    void playPassedAnimation();

    // Hints and keys.
    // The hint button: the first press of a visit pays TipCost, later ones are free.
    void OnShowTipClicked();
    // Pays for a hint (30) or an extra hint (10); without enough keys opens the shop and says false.
    [[nodiscard]] bool UseKey(bool extraTip);
    // Adds keys (never below 0) and shows the count. From another thread, the call is made on the
    // main thread at the start of the next frame.
    void AddKey(int amount) override;
    void GiveReward();
    // World position of the key counter icon; (0, 0, 0) without one.
    [[nodiscard]] engine::Vec3 GetKeysPos() const;
    void ShowGameShop();
    void HideGameShop();
    [[nodiscard]] bool getTipActive() const { return useedTip; }

    // The level host: the level's interface at its start and when solved, its report, its sounds.
    void levelStarted() override;
    void levelSolved() override;
    void levelCompleted(const engine::SceneObject& level) override;
    void playLevelSound(LevelSound sound) override;

    // Daily bonus.
    // Once six scenarios are passed: asks the network time and opens the popup when it is due.
    void CheckDailyBonus();
    // Creates the daily bonus popup at the top of the scene.
    void OpenDailyBonus();

    static void reflect(engine::Reflect<GameManager>& r);

private:
    void ShowTitlePG(bool levelUp);
    // A new screen comes up: the short fade over it.
    void fadeToNewScreen();
    // The passed screen goes: its confetti goes with it, not onto the next screen.
    void endPassedScreenEffects();
    engine::Routine reviewRoutine();
    // The title panel is celebrating a completed title (the rating dialog waits for it).
    [[nodiscard]] bool titleCelebrating() const;
    void showReviewThanks();
    void hideReviewThanks();
    void showKeyCount();
    void runInterstitialSchedule(int progressIndex);
    // The scenario number at an order index of the list (the built-in play order without a list);
    // -1 past the end.
    [[nodiscard]] int scenarioNumberAt(int orderIndex) const;
    // The scenario number the next button leads to (the one at the progress index); -1 past the end.
    [[nodiscard]] int nextScenarioNumber() const;
    // Reads that scenario's template ahead on a worker, so that its load is a build of ready objects.
    void prepareNextScenario();
    // The same for every level the open list lets the player start (those passed and the next).
    void prepareOpenScenarios();
    // Once the title is up: those levels, the settings popup and the languages popup it opens, so
    // that whichever the player opens first, however soon, is built from ready objects.
    void prepareWhatTheTitleOpens();
    // The marks of the list's buttons built ahead follow the progress before the list first
    // shows, while it is still hidden (its start would switch them in its first frame).
    void markListBeforeItsFirstShow();
    // The level's base component, or nullptr when no level is live.
    [[nodiscard]] ScenarioMain* currentLevel() const;

    std::thread::id mainThread_;
    engine::MainThreadQueue* mainQueue_ = nullptr;
    // The open levels' numbers and template paths as last asked for (prepareOpenScenarios): the
    // list opens with the same ones most times, whose paths need not be made again.
    std::vector<int> openNumbers_;
    std::vector<std::string> openPaths_;
};

} // namespace game
