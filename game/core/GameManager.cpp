/*
 * Sets the game manager up, takes it down, and answers the calls levels make on their host. awake
 * enters the manager in three places (the static instance, the scene's LevelHost and its
 * RewardReceiver), and onDestroy clears those entries that still point to it. start then runs the
 * daily check and readies what the player can open next, the heavier part after a delay. During
 * play a level reports its start, its solving and its completion, and each report becomes a change
 * of screen. reflect publishes the authored fields and the operations by name.
 */
#include "game/core/GameManager.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "game/core/Catalogue.h"
#include "game/core/GameShopScript.h"
#include "game/core/PrizeProgress.h"
#include "game/core/Sounds.h"
#include "game/core/TipMarkAnimation.h"
#include "game/core/UIScenariosList.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/shared/Player.h"

#include <string>

namespace game {
namespace {

constexpr int kTweenCapacity = 300;
constexpr int kSequenceCapacity = 20;
// Past the first frames, which the start keeps to itself, and past the building of the level list
// (three buttons a frame from the second frame, about 0.3 s), so that no frame does both.
constexpr float kPrepareOpenLevelsAfterSeconds = 0.35f;

} // namespace

GameManager* GameManager::instance = nullptr;

// Filled at construction, so ShowScenarioGoal has its table of goal texts before awake or start
// has run.
GameManager::GameManager() : dictCaseTxt(defaultGoalTexts()) {}

GameManager::~GameManager() {
    // Compared first, so that a second manager going away does not unregister the first one.
    if (instance == this) instance = nullptr;
}

void GameManager::awake() {
    if (!instance) instance = this;
    // The host of the scene's levels and the receiver of its rewards, registered as the instance is:
    // the first one made.
    if (!LevelHost::of(scene())) scene().setSystem<LevelHost>(this);
    if (!RewardReceiver::of(scene())) scene().setSystem<RewardReceiver>(this);
    // AddKey compares its caller's thread with this one to decide whether to post the call, so
    // awake has to run on the main thread.
    mainThread_ = std::this_thread::get_id();
    mainQueue_ = scene().system<engine::MainThreadQueue>();
    showKeyCount();
    engine::TweenManager::of(*this).init(kTweenCapacity, kSequenceCapacity);
}

void GameManager::start() {
    CheckDailyBonus();
    prepareNextScenario();
    startRoutine(UIScenariosList::buildAhead(uIScenariosList)); // the list's first show only switches it on
    invoke(&GameManager::prepareWhatTheTitleOpens, kPrepareOpenLevelsAfterSeconds);
}

void GameManager::onDestroy() {
    if (instance == this) instance = nullptr;
    // Each system is cleared only while it still names this manager; another host or receiver
    // stays registered.
    if (LevelHost::of(scene()) == this) scene().setSystem<LevelHost>(nullptr);
    if (RewardReceiver::of(scene()) == this) scene().setSystem<RewardReceiver>(nullptr);
}

void GameManager::showKeyCount() {
    if (engine::Text* text = tipsAmount.get()) text->setText(std::to_string(Player(scene()).getKeys()));
}

void GameManager::levelStarted() {
    showHideScenarioUI(true);
}

void GameManager::levelSolved() {
    HideGameUI();
}

void GameManager::levelCompleted(const engine::SceneObject& level) {
    // A level that is no longer the game's live level has nothing left to report.
    const engine::SceneObject* live = currentScenario.get();
    // With no live level the report still counts; only a report from a level other than the live
    // one is dropped.
    if (live && live != &level) return;
    playPassedAnimation();
    // Has to follow the recording of the pass: the next scenario is looked up at the progress
    // index, which would otherwise still name the level just completed.
    prepareNextScenario(); // while the passed screen shows
}

void GameManager::playLevelSound(LevelSound sound) {
    switch (sound) {
    case LevelSound::Tap:
        sounds::tap();
        break;
    case LevelSound::Win:
        sounds::win();
        break;
    }
}

// Looked up afresh on each call, so callers must test for nullptr: there may be no live level, or
// its object may carry no ScenarioMain.
ScenarioMain* GameManager::currentLevel() const {
    engine::SceneObject* level = currentScenario.get();
    return level ? level->getComponent<ScenarioMain>() : nullptr;
}

void GameManager::reflect(engine::Reflect<GameManager>& r) {
    // The same order as the declarations in the header. Run-time state such as currentScenario and
    // useedTip is left out.
    r.field("TitleLevels", &GameManager::TitleLevels)
        .field("dictCaseTxt", &GameManager::dictCaseTxt)
        .field("debugObj", &GameManager::debugObj)
        .field("sroud", &GameManager::sroud)
        .field("passedImg", &GameManager::passedImg)
        .field("passedFX1", &GameManager::passedFX1)
        .field("passedFX2", &GameManager::passedFX2)
        .field("btnNext", &GameManager::btnNext)
        .field("IntroGame", &GameManager::IntroGame)
        .field("ScenariosList", &GameManager::ScenariosList)
        .field("GameShop", &GameManager::GameShop)
        .field("scenarioGoal", &GameManager::scenarioGoal)
        .field("btnBack", &GameManager::btnBack)
        .field("btnSetting", &GameManager::btnSetting)
        .field("btnTipsShop", &GameManager::btnTipsShop)
        .field("btnUseTips", &GameManager::btnUseTips)
        .field("keyPosUIobj", &GameManager::keyPosUIobj)
        .field("tipMarkAnimation", &GameManager::tipMarkAnimation)
        .field("btnUseTipsOn", &GameManager::btnUseTipsOn)
        .field("btnSkip", &GameManager::btnSkip)
        .field("tipsAmount", &GameManager::tipsAmount)
        .field("ScenarioGoalTxt", &GameManager::ScenarioGoalTxt)
        .field("uIScenariosList", &GameManager::uIScenariosList)
        .field("titleProgress", &GameManager::titleProgress)
        .field("prizeProgress", &GameManager::prizeProgress)
        .field("gameShopScript", &GameManager::gameShopScript)
        .field("screenFade", &GameManager::screenFade)
        .field("reviewThanks", &GameManager::reviewThanks);
    // LoadScenario and UseKey are not published here, because they are called from code, with
    // arguments or a result that matter.
    r.operation("OnpLayClicked", &GameManager::OnpLayClicked)
        .operation("OnBackBtn", &GameManager::OnBackBtn)
        .operation("OnSetting", &GameManager::OnSetting)
        .operation("GoToNextScenario", &GameManager::GoToNextScenario)
        .operation("ShowScenariosList", &GameManager::ShowScenariosList)
        .operation("HideGameUI", &GameManager::HideGameUI)
        .operation("showHideScenarioUI", &GameManager::showHideScenarioUI)
        .operation("showShroud", &GameManager::showShroud)
        .operation("showRateUs", &GameManager::showRateUs)
        .operation("DEBUG_OnReset", &GameManager::DEBUG_OnReset)
        .operation("DEBUG_OnTitle", &GameManager::DEBUG_OnTitle)
        .operation("DEBUG_AddKeys", &GameManager::DEBUG_AddKeys)
        .operation("DEBUG_UnlockAll", &GameManager::DEBUG_UnlockAll)
        .operation("DBUG_OpenDailyBonus", &GameManager::DBUG_OpenDailyBonus)
        .operation("playPassedAnimation", &GameManager::playPassedAnimation)
        .operation("OnShowTipClicked", &GameManager::OnShowTipClicked)
        .operation("AddKey", &GameManager::AddKey)
        .operation("GiveReward", &GameManager::GiveReward)
        .operation("ShowGameShop", &GameManager::ShowGameShop)
        .operation("HideGameShop", &GameManager::HideGameShop)
        .operation("CheckDailyBonus", &GameManager::CheckDailyBonus)
        .operation("OpenDailyBonus", &GameManager::OpenDailyBonus);
}

} // namespace game
