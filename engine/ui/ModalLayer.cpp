/*
 * Tracks which popup layers are active and finds the button the back key presses. Layers report
 * themselves when enabled and disabled, provided the scene has a ModalLayers system. The button
 * search does not use that list: it walks the canvases in drawing order and keeps the last match.
 */
#include "engine/ui/ModalLayer.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

namespace engine {

void ModalLayer::onEnable() {
    if (ModalLayers* layers = scene().system<ModalLayers>()) layers->opened(*this);
}

void ModalLayer::onDisable() {
    if (ModalLayers* layers = scene().system<ModalLayers>()) layers->closed(*this);
}

void ModalLayer::reflect(Reflect<ModalLayer>& /*r*/) {}

void BackButton::reflect(Reflect<BackButton>& /*r*/) {}

void ModalLayers::opened(ModalLayer& layer) {
    // Keeps a layer listed once even if it is reported twice.
    if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end()) layers_.push_back(&layer);
}

void ModalLayers::closed(ModalLayer& layer) {
    std::erase(layers_, &layer);
}

Button* backButtonInFront(const Scene& scene) {
    Button* front = nullptr;
    std::vector<Canvas*> canvases;
    collectCanvases(scene, canvases);
    for (Canvas* canvas : canvases) {
        walkCanvas(*canvas, Affine2::identity(), [&](const UiElement& e) {
            const auto* layer = e.object.getComponent<ModalLayer>();
            if (layer && layer->isActiveAndEnabled()) front = nullptr; // it covers what came before
            // Checked after the reset above, so a button on the layer's own object still counts.
            const auto* marker = e.object.getComponent<BackButton>();
            auto* button = e.object.getComponent<Button>();
            // A button that is not interactable is passed over, leaving an earlier match in place.
            if (marker && marker->isActiveAndEnabled() && button && button->isActiveAndEnabled() &&
                button->interactable)
                front = button;
        });
    }
    return front;
}

bool pressBack(const Scene& scene) {
    Button* button = backButtonInFront(scene);
    if (!button) return false;
    button->click();
    return true;
}

} // namespace engine
