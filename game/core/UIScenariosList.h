#pragma once
// UIScenariosList: the level list screen's container, and the holder of the play order. On its
// first frame (the first time the list is shown) it builds one button per scenario of the play
// order, copies of the template button, plus a final coming-soon button; each button's mark then
// follows the stored progress index: passed before it, waiting at it, locked after it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class UIScenariosList : public engine::Component {
public:
    // Authored fields, in declaration order.
    // The template button: carries ScenarioBtnClicked, a Button and a Text.
    engine::Ref<engine::SceneObject> scenarioListItemTemplate;
    std::vector<engine::Ref<engine::SceneObject>> scenarioListItems;  // the built buttons; empty until built
    std::vector<int> scenario;  // the play order: scenario numbers by order index

    UIScenariosList();
    // Builds the list.
    void start() override;

    // Applies the state rule to every built button, the coming-soon button included.
    void updateItems();
    // Applies the state rule, with the progress index read now, to the button at index; nothing
    // when there is no such button (before the list is built, for one).
    void updateItem(int index);
    // The scenario number at an order index; -1 past the end of the play order.
    [[nodiscard]] int getScenarioNum(int index) const;
    // Always -1.
    [[nodiscard]] int GetLastScenario() const { return -1; }
    // Logs "List contain DUBLE! -> N index = J" for each position J whose number N also stands at
    // another position.
    void checkRepeat() const;

    static void reflect(engine::Reflect<UIScenariosList>& r);

private:
    void applyState(int index, int progressIndex);
};

}  // namespace game
