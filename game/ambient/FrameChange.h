#pragma once
// FrameChange: a flip-book. Every `interval` seconds it shows the next of its frames (or a random
// one with useRandom) in place of the one shown; frame 0 is authored shown, the others hidden.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class FrameChange : public engine::Component {
public:
    bool useRandom = false;
    std::vector<engine::Ref<engine::SceneObject>> items;  // the frames
    float interval = 0.4f;
    float nextTime = 0;
    int currenItem = 0;  // the frame shown

    void update() override;

    static void reflect(engine::Reflect<FrameChange>& r);
};

}  // namespace game
