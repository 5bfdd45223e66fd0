#pragma once
// Scene 37 (outside the play order): a plain component, not a level. Its first-frame and
// per-frame steps do nothing; a scene may carry it without effect.

#include "engine/core/Component.h"

namespace game {

class Scene37 : public engine::Component {
public:
    void start() override {}
    void update() override {}

    static void reflect(engine::Reflect<Scene37>& r);
};

} // namespace game
