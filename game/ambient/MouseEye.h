#pragma once
// MouseEye: an eye that blinks (closed for 0.15 s, the next blink 0.8 to 2.8 s later) and, with
// useLook, looks aside for 2 s after every 5 to 9 blinks, blinking again 0.5 s after looking back.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class MouseEye : public engine::Component {
public:
    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> eye1;  // the closed eye, toggled for a blink
    engine::Ref<engine::SceneObject> eye2;  // the eye looking aside; may be empty
    bool useLook = false;                   // look aside between blinks
    float interval1 = 0.4f;                 // time to the next step
    float nextTime1 = 0;                    // timer
    bool blink1 = false;                    // the eye is closed
    bool lookUsed = false;                  // the eye looks aside
    int lookIndex = 0;                      // blinks since the last look
    int lookIndexGoal = 5;                  // blinks before the next look

    void update() override;

    static void reflect(engine::Reflect<MouseEye>& r);

private:
    void openEye();
    void lookBack();
    void lookAside();
    void closeEye();
};

}  // namespace game
