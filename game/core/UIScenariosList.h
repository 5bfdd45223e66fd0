#pragma once
// UIScenariosList: the level list screen's container, and the holder of the play order. It holds
// one button per scenario of the play order, copies of the template button, plus a final
// coming-soon button; each button's mark follows the stored progress index: passed before it,
// waiting at it, locked after it. The game builds the buttons a few a frame while the list is
// still hidden (buildAhead), so that its first show only switches them on; whatever is not built
// by then is built on the list's first frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <vector>

namespace game {

class UIScenariosList : public engine::Component {
public:
    // Authored fields, in declaration order.
    // The template button: carries ScenarioBtnClicked, a Button and a Text.
    engine::Ref<engine::SceneObject> scenarioListItemTemplate;
    std::vector<engine::Ref<engine::SceneObject>> scenarioListItems; // the built buttons; empty until built
    std::vector<int> scenario; // the play order: scenario numbers by order index

    UIScenariosList();
    // Builds the buttons not built yet, then gives every scenario's button its mark for the
    // progress index read now (the waiting button's pulse begins anew).
    void start() override;
    // Gives every built button whose mark is not the one of the progress index read now that
    // mark. The game calls it before the list's first show, so that the marks that changed since
    // the buttons were built switch while the list is still hidden.
    void markForToday();

    // Builds up to `count` more buttons in order, the coming-soon button last, each with its
    // number and its mark; under a hidden list they wait hidden. True once every button is built
    // (at once without a template, which builds none).
    bool buildItems(size_t count);
    // Builds the list's buttons a few a frame from the frame after it is started, while the list
    // waits to be shown; it ends once they are all built, or when the list is gone. The routine's
    // owner (the game manager) keeps it running.
    static engine::Routine buildAhead(engine::Ref<UIScenariosList> list);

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
    // The mark a button shows, as the list last set it (None: not set yet).
    enum class Mark : unsigned char { None, Passed, Waiting, Locked };
    [[nodiscard]] static Mark markAt(int index, int progressIndex);
    void markForToday(bool restartPulse);
    void buildItem(size_t index, int progressIndex);
    void applyState(int index, int progressIndex);

    bool buildBegun_ = false;
    std::vector<Mark> marks_; // one a built button
};

} // namespace game
