#pragma once
// Scenario 6 (outside the play order): a plain component, not a level. Its first-frame and
// per-frame steps do nothing; a scene may carry it without effect.

#include "engine/core/Component.h"

namespace game {

class Scenario6 : public engine::Component {
public:
    void start() override {}
    void update() override {}

    static void reflect(engine::Reflect<Scenario6>& r);
};

} // namespace game
