#include "game/core/UIScenariosList.h"

#include "engine/content/ObjectCopy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/Catalogue.h"
#include "game/core/ScenarioBtnClicked.h"
#include "game/shared/Player.h"

namespace game {

UIScenariosList::UIScenariosList() : scenario(defaultPlayOrder()) {}

void UIScenariosList::start() {
    scenarioListItems.clear();
    const engine::SceneObject* itemTemplate = scenarioListItemTemplate.get();
    if (!itemTemplate) return;
    const int progress = Player(scene()).getProgressIndex();
    for (size_t i = 0; i < scenario.size(); ++i) {
        engine::SceneObject& item = engine::copyObject(*itemTemplate, &object());
        scenarioListItems.emplace_back(&item);
        if (auto* button = item.getComponent<ScenarioBtnClicked>()) {
            button->indexScenario = static_cast<int>(i);
            button->setScenario(scenario[i]);
        }
        applyState(static_cast<int>(i), progress);
    }
    engine::SceneObject& comingSoon = engine::copyObject(*itemTemplate, &object());
    scenarioListItems.emplace_back(&comingSoon);
    if (auto* button = comingSoon.getComponent<ScenarioBtnClicked>()) button->SetComingSoon();
}

void UIScenariosList::applyState(int index, int progressIndex) {
    engine::SceneObject* item = scenarioListItems[static_cast<size_t>(index)].get();
    auto* button = item ? item->getComponent<ScenarioBtnClicked>() : nullptr;
    if (!button) return;
    if (index < progressIndex)
        button->setPassed();
    else if (index == progressIndex)
        button->setWaiting();
    else
        button->setLock();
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

}  // namespace game
