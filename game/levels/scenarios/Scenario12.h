#pragma once
// Scenario 12, "Give Tibble exactly one liter of milk.": containers of 8, 5 and 3 liters, the 8 full.
// A touch on a container selects it; a touch on another one then pours into that one. The bowl,
// touched while a container holding exactly one liter is selected, gets that liter and solves the
// level. Each container shows its amount on a label and its milk surface at a height between
// minValue (empty) and maxValue (full), in the container's local units.

#include "game/levels/framework/ScenarioMain.h"
#include "game/levels/scenarios/BoxMilk.h"

#include <string>

namespace game {

class Scenario12 : public ScenarioMain {
public:
    using BoxMilk = game::BoxMilk;

    static constexpr float minValue = -3.1f; // local y of an empty container's milk surface
    static constexpr float maxValue = 0.55f; // local y of a full one's
    static constexpr float difValue = minValue - maxValue;
    static constexpr float kSurfaceSeconds = 1.0f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> box8, box5, box3;          // touch names "box8", "box5", "box3"
    engine::Ref<engine::SceneObject> hand8, hand5, hand3;       // a hand over the selected container
    engine::Ref<engine::SceneObject> select8, select5, select3; // its highlight
    engine::Ref<engine::SceneObject> milk8, milk5, milk3;       // the milk surfaces
    engine::Ref<engine::SceneObject> bowlFull;                  // touch name of the bowl: "bowl"
    engine::Ref<engine::SceneObject> activObject;               // the selected container
    BoxMilk boxMilk8{8, 8};
    BoxMilk boxMilk5{5, 0};
    BoxMilk boxMilk3{3, 0};

    // Passes the touched name to SelectActiveObject.
    void OnTargetHit(const std::string& hitInfoName) override;

    // Selects a container, pours into it, or fills the bowl.
    void SelectActiveObject(const std::string& name);
    // Pours from the container named `from` into the one named `to`, then refreshes the display.
    void makeAction(const std::string& from, const std::string& to);
    // True when the selected container holds exactly one liter.
    [[nodiscard]] bool checkIsDone() const;
    // Labels, hands and highlights (hidden), and the three milk surfaces.
    void updateMilkInBoxes();
    // Moves one milk surface to the height of its amount, in 1 s.
    void updateMilkView(const engine::Ref<engine::SceneObject>& milk, const BoxMilk& box);
    // The local y of the milk surface for an amount.
    [[nodiscard]] static float surfaceY(const BoxMilk& box);

    static void reflect(engine::Reflect<Scenario12>& r);

private:
    struct Container {
        engine::Ref<engine::SceneObject> box, hand, select, milk;
        BoxMilk* record;
    };
    static constexpr int kContainerCount = 3;
    // Container 0, 1 or 2 (8, 5 and 3 liters).
    [[nodiscard]] Container container(int index);
    // The index of the container whose object is named `name`, or -1.
    [[nodiscard]] int indexOf(const std::string& name) const;
    void updateMilkViews();
};

} // namespace game
