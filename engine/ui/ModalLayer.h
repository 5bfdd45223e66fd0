#pragma once
// ModalLayer: a popup that takes the player's whole attention. While one is active (in the
// hierarchy), nothing drawn under it hears a touch:
//   - the event system drops every hit drawn before the topmost layer (the layer's own elements and
//     whatever is drawn after it, a heads-up bar above a popup, still work);
//   - the world (the level's hit test, drags, taps) sees no touch at all, until every finger that was
//     down while a layer stood has lifted, so a touch that closes a popup does not land on the level.
// The engine asks the scene's ModalLayers system (which the layers keep up to date) once a frame.
//
// The back key (Escape, a phone's back button) presses the topmost active BackButton that no layer
// covers: a popup's close button, else the screen's own back button.
//
//   {"name": "GameShop", "canvas": {...}, "modal": {}, "children": [ ... ]}
//   {"name": "btnClose", "button": {...}, "back": {}}

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Button;
class Scene;

class ModalLayer : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<ModalLayer>& r);
};

// Marks a button as the one the back key presses while it is the topmost uncovered one.
class BackButton : public Component {
public:
    static void reflect(Reflect<BackButton>& r);
};

// The active layers of a scene (a scene system the engine provides).
class ModalLayers {
public:
    void opened(ModalLayer& layer);
    void closed(ModalLayer& layer);
    // True while any layer is active.
    [[nodiscard]] bool any() const { return !layers_.empty(); }

private:
    std::vector<ModalLayer*> layers_;
};

// The button the back key presses now (see above), or nullptr.
[[nodiscard]] Button* backButtonInFront(const Scene& scene);
// Presses it; false when there is none.
bool pressBack(const Scene& scene);

} // namespace engine
