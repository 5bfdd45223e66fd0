// The level loop of the game manager: play, load a scenario and show its goal, the level interface,
// going back, going on with the interstitial schedule, the settings popup and the review routine.

#include "engine/content/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/Advert.h"
#include "engine/services/Analytics.h"
#include "engine/services/Localisation.h"
#include "engine/services/ReviewFlow.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/Text.h"
#include "game/core/Catalogue.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressBar.h"
#include "game/core/Sounds.h"
#include "game/core/TipMarkAnimation.h"
#include "game/core/UIScenariosList.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/services/AdManager.h"
#include "game/shared/Player.h"
#include "game/shared/Screens.h"
#include "game/ui/SettingPopUp.h"

#include <string>

namespace game {
namespace {

constexpr const char* kSettingPopup = "Prefabs/SettingPopup";
constexpr int kFirstScenario = 1; // the first of the play order, loaded without looking at the list
constexpr const char* kMissingGoal = "Ooops!";
constexpr float kReviewThanksSeconds = 2.2f; // long enough to read, short enough not to wait for

// The interstitial schedule by progress index: preloads at 6, 10, ..., 42 and shows at 7, 11, ..., 43.
constexpr int kFirstPreload = 6;
constexpr int kScheduleStep = 4;
constexpr int kScheduleRounds = 10;

// True on the ten steps that start at `first`. With first = 6, progress 14 gives 14 - 6 = 8, a
// multiple of 4, and k = 2, so it matches; progress 46 gives k = 10 and is past the last round.
// The lower bound is needed as well: progress 2 gives -4, whose remainder is also 0, and k = -1.
[[nodiscard]] bool onSchedule(int progressIndex, int first) {
    const int k = (progressIndex - first) / kScheduleStep;
    return progressIndex >= first && (progressIndex - first) % kScheduleStep == 0 && k < kScheduleRounds;
}

} // namespace

void GameManager::OnpLayClicked() {
    sounds::click();
    fadeToNewScreen();
    if (Player(scene()).getProgressIndex() != 0) {
        prepareOpenScenarios();
        // Must come before the list is switched on, since it acts only on a list that has not
        // started.
        markListBeforeItsFirstShow();
        setShown(ScenariosList, true);
        setShown(IntroGame, false);
        setShown(btnBack, true);
    } else {
        // Order index 0 passes the progress test in LoadScenario even on a fresh store, where
        // progress is 0.
        LoadScenario(kFirstScenario, 0);
        setShown(IntroGame, false);
    }
    setShown(btnSetting, false);
}

void GameManager::LoadScenario(int index, int orderIndex) {
    // Progress is also the order index of the next level to play: with progress 6, indices 0 to 6
    // load and 7 is refused. The test comes before any change, so a refused call leaves the
    // running level and its screen untouched.
    if (Player(scene()).getProgressIndex() < orderIndex) return;
    currentScenarioOrderIndex = orderIndex;
    sounds::click();
    // Each load is a new visit, so the hint has to be paid for again, also when a passed level is
    // replayed.
    useedTip = false;
    if (engine::SceneObject* previous = currentScenario.get()) previous->destroy();
    // Cleared by hand because without a Resources service no assignment follows, and the reference
    // would still name the destroyed level.
    currentScenario = nullptr;
    if (auto* resources = scene().system<engine::Resources>())
        currentScenario = resources->instantiate(scenarioTemplatePath(index), scene());
    for (const auto* hidden : {&ScenariosList, &passedImg, &btnNext, &titleProgress, &sroud})
        setShown(*hidden, false);
    endPassedScreenEffects();
    fadeToNewScreen();
    showHideScenarioUI(true);
    // From here on the level number counts from 1: order index 0 is shown, and reported to
    // analytics, as level 1.
    ShowScenarioGoal(index, orderIndex + 1);
    if (auto* analytics = scene().system<engine::GameAnalytics>())
        analytics->levelStart(orderIndex + 1, {{"version", localVersion}});
}

// Here `orderIndex` is already the number to display, while `index` is the scenario number that
// finds the text. Order index 6 arrives as 7 and gives "7. " before the goal.
void GameManager::ShowScenarioGoal(int index, int orderIndex) {
    setShown(scenarioGoal, true);
    setShown(btnBack, true);
    setShown(btnSetting, false);
    engine::Text* goal = ScenarioGoalTxt.get();
    auto entry = dictCaseTxt.find(index);
    if (entry == dictCaseTxt.end()) {
        if (goal) goal->setText(kMissingGoal);
        return;
    }
    const engine::Localisation* localisation = scene().system<engine::Localisation>();
    // Without a localisation service the untranslated text from the table is shown.
    const std::string translated = localisation ? localisation->translate(entry->second) : entry->second;
    if (goal) goal->setText(std::to_string(orderIndex) + ". " + translated);
}

// Switching on also shows the back button, but switching off leaves it alone, because the callers
// differ: HideGameUI hides it, ShowScenariosList keeps it for the way to the title.
void GameManager::showHideScenarioUI(bool on) {
    TipMarkAnimation* hop = tipMarkAnimation.get();
    if (on) {
        if (hop) {
            hop->playAnimation = true;
            hop->playMoveAnimation();
        }
        setShown(btnBack, true);
    } else if (hop) {
        hop->stopAnimation();
    }
    setShown(btnUseTips, on);
    setShown(btnUseTipsOn, false);
}

void GameManager::HideGameUI() {
    showHideScenarioUI(false);
    setShown(btnBack, false);
    setShown(scenarioGoal, false);
    // Shown again by GoToNextScenario.
    setShown(btnTipsShop, false);
}

void GameManager::ShowScenariosList() {
    prepareOpenScenarios(); // whichever the player taps loads from ready objects
    endPassedScreenEffects();
    fadeToNewScreen();
    showHideScenarioUI(false);
    markListBeforeItsFirstShow();
    setShown(ScenariosList, true);
    setShown(btnBack, true);
    for (const auto* hidden : {&scenarioGoal, &btnSetting, &btnNext, &titleProgress})
        setShown(*hidden, false);
}

void GameManager::showShroud(bool on) {
    setShown(sroud, on);
}

void GameManager::OnBackBtn() {
    sounds::click();
    // The shop is tested first because it opens over the other screens: one press closes only the
    // shop and leaves the screen under it in place.
    if (isShown(GameShop)) {
        HideGameShop();
        // Over the title, closing the shop must also undo its button changes: ShowGameShop showed
        // the back button and hid the settings button.
        if (isShown(IntroGame)) {
            setShown(btnBack, false);
            setShown(btnSetting, true);
        }
        return;
    }
    if (isShown(ScenariosList)) {
        fadeToNewScreen();
        setShown(IntroGame, true);
        setShown(ScenariosList, false);
        setShown(btnBack, false);
        setShown(btnSetting, true);
        return;
    }
    sounds::pauseMusic(false);
    ShowScenariosList();
    if (engine::SceneObject* level = currentScenario.get()) {
        // The level's own DestroyScenario has to run while its object still exists, so it comes
        // before destroy.
        if (ScenarioMain* base = level->getComponent<ScenarioMain>()) base->DestroyScenario();
        level->destroy();
        currentScenario = nullptr;
    }
}

void GameManager::GoToNextScenario() {
    setShown(btnTipsShop, true);
    // Read once and used for the load and the advert schedule alike. The pass is already recorded,
    // so it points to the level after the one just passed.
    const int progress = Player(scene()).getProgressIndex();
    const int next = nextScenarioNumber();
    if (next >= 0) {
        if (instance) instance->LoadScenario(next, progress);
    } else {
        // Past the end of the play order the passed screen goes with the level it belongs to; it
        // would otherwise stay under the list and over the title screen.
        setShown(passedImg, false);
        setShown(sroud, false);
        // With the shop and the list both hidden, this reaches the last branch of OnBackBtn: the
        // list opens and the finished level is destroyed.
        OnBackBtn();
    }
    runInterstitialSchedule(progress);
}

int GameManager::scenarioNumberAt(int orderIndex) const {
    const UIScenariosList* list = uIScenariosList.get();
    // Without an authored list the built-in play order answers.
    return list ? list->getScenarioNum(orderIndex) : scenarioAt(defaultPlayOrder(), orderIndex);
}

int GameManager::nextScenarioNumber() const {
    return scenarioNumberAt(Player(scene()).getProgressIndex());
}

void GameManager::prepareNextScenario() {
    const int next = nextScenarioNumber();
    auto* resources = scene().system<engine::Resources>();
    if (next >= 0 && resources) resources->prepareAhead({scenarioTemplatePath(next)});
}

void GameManager::prepareOpenScenarios() {
    auto* resources = scene().system<engine::Resources>();
    if (!resources) return;
    std::vector<int> open;
    const int progress = Player(scene()).getProgressIndex();
    // The bound is inclusive because the level at the progress index is open too: progress 6 gives
    // up to seven numbers. Indices past the end of the play order answer -1 and are skipped.
    for (int index = 0; index <= progress; ++index)
        if (const int number = scenarioNumberAt(index); number >= 0) open.push_back(number);
    if (open != openNumbers_) {
        openPaths_.clear();
        for (const int number : open)
            openPaths_.push_back(scenarioTemplatePath(number));
        // Moved only after the loop above has read `open`. The stored numbers and paths must
        // change together, or the comparison would accept paths of another list.
        openNumbers_ = std::move(open);
    }
    resources->prepareAhead(openPaths_);
}

void GameManager::markListBeforeItsFirstShow() {
    if (UIScenariosList* list = uIScenariosList.get(); list && !list->started()) list->markForToday();
}

void GameManager::prepareWhatTheTitleOpens() {
    prepareOpenScenarios();
    if (auto* resources = scene().system<engine::Resources>())
        resources->prepareAhead({kSettingPopup, SettingPopUp::kLanguagesPopup});
}

// The two series lie one step apart, so a press never does both: at progress 6 an advert is
// requested, at 7 it is shown, at 8 and 9 nothing happens. An interstitial that is already loaded
// is kept rather than requested again.
void GameManager::runInterstitialSchedule(int progressIndex) {
    AdManager* adverts = AdManager::instance;
    if (!adverts) return;
    if (onSchedule(progressIndex, kFirstPreload)) {
        if (!adverts->interstitialAD || !adverts->interstitialAD->isLoaded()) adverts->RequestInterstitial();
    } else if (onSchedule(progressIndex, kFirstPreload + 1)) {
        adverts->ShowInterstitialAd();
    }
}

void GameManager::OnSetting() {
    sounds::click();
    if (auto* resources = scene().system<engine::Resources>()) resources->instantiate(kSettingPopup, scene());
}

void GameManager::showRateUs() {
    startRoutine(reviewRoutine());
}

// Runs in four steps, each waiting for the one before: the celebration ends, the review
// information arrives, the dialog finishes, the thanks appear. A missing service or a failed
// request ends it quietly.
engine::Routine GameManager::reviewRoutine() {
    engine::ReviewService* service = scene().system<engine::ReviewService>();
    if (!service) co_return;
    // One popup at a time: a title just completed is celebrated before the rating dialog comes.
    co_await engine::until([this] { return !titleCelebrating(); });
    // Held by the component, not the routine, so the flow object remains after the routine ends;
    // the next run replaces it.
    _reviewManager = std::make_shared<engine::ReviewFlow>(*service);
    // The completions write into a state of their own: they never reach into this component.
    struct Progress {
        bool infoDone = false;
        engine::ReviewInfoResult info;
        bool flowDone = false;
        engine::ReviewFlowResult flow;
    };
    // Shared by the routine and both completions, so an answer that arrives after the routine is
    // gone still writes into live memory.
    auto progress = std::make_shared<Progress>();
    // The waits capture a plain pointer: this compiler destroys the captures of a lambda made inside
    // a co_await expression once too often, which would drop the last reference early.
    const Progress* state = progress.get();
    _reviewManager->requestReviewInfo([progress](const engine::ReviewInfoResult& result) {
        progress->info = result;
        progress->infoDone = true;
    });
    co_await engine::until([state] { return state->infoDone; });
    if (!progress->info.ok()) co_return;
    _reviewManager->launchReviewFlow(*progress->info.info,
                                     [progress](const engine::ReviewFlowResult& result) {
                                         progress->flow = result;
                                         progress->flowDone = true;
                                     });
    co_await engine::until([state] { return state->flowDone; });
    // A dialog that was shown but closed with 0 stars earns no thanks.
    if (progress->flow.shown && progress->flow.stars > 0) showReviewThanks();
}

// Without a panel or a ProgressBar on it the answer is false, so the review routine does not wait
// for a celebration that cannot come.
bool GameManager::titleCelebrating() const {
    const engine::SceneObject* panel = titleProgress.get();
    const ProgressBar* bar = panel ? panel->getComponent<ProgressBar>() : nullptr;
    return bar && bar->celebrating();
}

void GameManager::showReviewThanks() {
    setShown(reviewThanks, true);
    // The panel hides itself through this delayed call, so the review routine can end at once.
    invoke(&GameManager::hideReviewThanks, kReviewThanksSeconds);
}

void GameManager::hideReviewThanks() {
    setShown(reviewThanks, false);
}

} // namespace game
