#pragma once
// CableLine: keeps the line shape on its object drawn as a cable hanging between two objects, from
// `from` to `to`, sagging `sag` units below the straight line at its middle. It follows both ends
// every frame, so a cable stays attached to a plug that the player drags. Without both ends or a
// line shape it draws what the template gave it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class CableLine : public engine::Component {
public:
    engine::Ref<engine::SceneObject> from;
    engine::Ref<engine::SceneObject> to;
    float sag = 0.6f;  // world units
    int segments = 16; // straight pieces of the cable

    void start() override;
    void update() override;

    static void reflect(engine::Reflect<CableLine>& r);

private:
    void follow();
};

} // namespace game
