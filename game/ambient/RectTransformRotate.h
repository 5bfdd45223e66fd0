#pragma once
// RectTransformRotate: turns its interface element about its pivot at rotatingSpeed degrees a
// second (counter-clockwise for a positive speed).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class RectTransformRotate : public engine::Component {
public:
    float rotatingSpeed = 10;                          // degrees per second
    engine::Ref<engine::RectTransform> rectTransform;  // looked up on the first frame

    void start() override;
    void update() override;

    static void reflect(engine::Reflect<RectTransformRotate>& r);
};

}  // namespace game
