#pragma once
// PrizeProgress: the title prize display. It shows the prize of the stored title index when it is
// created and whenever a title is completed; a prize once shown stays shown.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class PrizeProgress : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> prizes;  // one per title index

    void awake() override { UpdtaeTitle(); }
    // Shows prizes[stored title index] when there is one.
    void UpdtaeTitle();

    static void reflect(engine::Reflect<PrizeProgress>& r);
};

}  // namespace game
