#pragma once
// TwoCollisionDetector: a trigger that tells the level which of four tagged bodies met it, as
// TargetReachedTwo(indexTag, second index). Every entry is reported; "mainAim" and unknown tags are not.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

class ScenarioMain;

class TwoCollisionDetector : public engine::Component {
public:
    engine::Ref<ScenarioMain> activeScenario;  // receiver of TargetReachedTwo
    int indexTag = 0;                          // first index passed to TargetReachedTwo

    void onTriggerEnter(engine::Collider2D& other) override;

    // The second index of a tag: "mainAim" 0, "mainAimSecond" 1, "mainAimThrid" 2,
    // "mainAimFourth" 3, "mainAimFifth" 4, any other -1.
    [[nodiscard]] static int getSecondIndex(const std::string& aimName);

    static void reflect(engine::Reflect<TwoCollisionDetector>& r);
};

}  // namespace game
