#include "game/core/UIScenariosList.h"

#include "engine/content/ObjectCopy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/Catalogue.h"
#include "game/core/ScenarioBtnClicked.h"
#include "game/shared/Player.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

// A copy of the button costs some tens of microseconds: three a frame keep the title's frames
// light, and the whole list is built in about a third of a second.
constexpr size_t kButtonsBuiltAheadPerFrame = 3;

} // namespace

UIScenariosList::UIScenariosList() : scenario(defaultPlayOrder()) {}

void UIScenariosList::start() {
    buildItems(std::numeric_limits<size_t>::max());
    // The waiting button's pulse starts again as the list comes up, as if its mark were new.
    markForToday(/*restartPulse=*/true);
}

void UIScenariosList::markForToday() {
    markForToday(/*restartPulse=*/false);
}

void UIScenariosList::markForToday(bool restartPulse) {
    // Buttons built ahead took the progress of their time; the list shows today's. Most marks
    // already stand, and switching them again would cost the first show a walk of the tree.
    const int progress = Player(scene()).getProgressIndex();
    const size_t scenarioButtons = std::min(scenario.size(), scenarioListItems.size());
    for (size_t i = 0; i < scenarioButtons; ++i) {
        const int index = static_cast<int>(i);
        const Mark mark = markAt(index, progress);
        if (i >= marks_.size() || marks_[i] != mark || (restartPulse && mark == Mark::Waiting))
            applyState(index, progress);
    }
}

bool UIScenariosList::buildItems(size_t count) {
    if (!buildBegun_) {
        scenarioListItems.clear();
        marks_.clear();
        buildBegun_ = true;
    }
    if (!scenarioListItemTemplate) return true;
    const int progress = Player(scene()).getProgressIndex();
    for (; count > 0 && scenarioListItems.size() <= scenario.size(); --count)
        buildItem(scenarioListItems.size(), progress);
    return scenarioListItems.size() > scenario.size();
}

void UIScenariosList::buildItem(size_t index, int progressIndex) {
    engine::SceneObject& item = engine::copyObject(*scenarioListItemTemplate, &object());
    scenarioListItems.emplace_back(&item);
    marks_.push_back(Mark::None);
    auto* button = item.getComponent<ScenarioBtnClicked>();
    if (button) button->listenToButton();
    if (index == scenario.size()) {
        if (button) button->SetComingSoon();
        return;
    }
    if (button) {
        button->indexScenario = static_cast<int>(index);
        button->setScenario(scenario[index]);
    }
    applyState(static_cast<int>(index), progressIndex);
}

engine::Routine UIScenariosList::buildAhead(engine::Ref<UIScenariosList> list) {
    co_await engine::nextFrame(); // the first frame of the screen is its own
    while (UIScenariosList* l = list.get()) {
        if (l->buildItems(kButtonsBuiltAheadPerFrame)) co_return;
        co_await engine::nextFrame();
    }
}

UIScenariosList::Mark UIScenariosList::markAt(int index, int progressIndex) {
    return index < progressIndex ? Mark::Passed : index == progressIndex ? Mark::Waiting : Mark::Locked;
}

void UIScenariosList::applyState(int index, int progressIndex) {
    engine::SceneObject* item = scenarioListItems[static_cast<size_t>(index)].get();
    auto* button = item ? item->getComponent<ScenarioBtnClicked>() : nullptr;
    if (!button) return;
    const Mark mark = markAt(index, progressIndex);
    switch (mark) {
    case Mark::Passed:
        button->setPassed();
        break;
    case Mark::Waiting:
        button->setWaiting();
        break;
    case Mark::Locked:
        button->setLock();
        break;
    case Mark::None:
        break;
    }
    marks_.resize(std::max(marks_.size(), scenarioListItems.size()), Mark::None);
    marks_[static_cast<size_t>(index)] = mark;
}

void UIScenariosList::updateItems() {
    const int progress = Player(scene()).getProgressIndex();
    for (size_t i = 0; i < scenarioListItems.size(); ++i)
        applyState(static_cast<int>(i), progress);
}

void UIScenariosList::updateItem(int index) {
    if (index < 0 || static_cast<size_t>(index) >= scenarioListItems.size()) return;
    applyState(index, Player(scene()).getProgressIndex());
}

int UIScenariosList::getScenarioNum(int index) const {
    return scenarioAt(scenario, index);
}

void UIScenariosList::checkRepeat() const {
    for (size_t i = 0; i < scenario.size(); ++i)
        for (size_t j = 0; j < scenario.size(); ++j)
            if (i != j && scenario[i] == scenario[j])
                engine::log("List contain DUBLE! -> ", scenario[i], " index = ", j);
}

void UIScenariosList::reflect(engine::Reflect<UIScenariosList>& r) {
    r.field("scenarioListItemTemplate", &UIScenariosList::scenarioListItemTemplate)
        .field("scenarioListItems", &UIScenariosList::scenarioListItems)
        .field("scenario", &UIScenariosList::scenario);
    r.operation("updateItems", &UIScenariosList::updateItems)
        .operation("updateItem", &UIScenariosList::updateItem);
}

} // namespace game
