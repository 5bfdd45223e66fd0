/*
 * Draws a scene's interface as one layer of the scene renderer. The constructor registers the
 * layer and the destructor takes it off again, so the renderer has to outlive it. A draw gathers
 * the root canvases, lays each out while walking it, and lets the enabled graphics it meets add
 * their drawing.
 */
#include "engine/ui/CanvasLayer.h"

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CanvasLayer::CanvasLayer(Scene& scene, SceneRenderer& renderer, FontLibrary* fonts)
    : scene_(scene), renderer_(renderer), fonts_(fonts) {
    renderer_.addLayer(*this);
}

CanvasLayer::~CanvasLayer() { renderer_.removeLayer(*this); }

void CanvasLayer::draw(DrawList& list, const RenderContext& context) {
    UiDrawContext ui{list, context.atlas, context.atlasTexture, fonts_,
                     fonts_ ? &fonts_->atlas(renderer_.device()) : nullptr};
    graphics_ = 0;
    collectCanvases(scene_, canvases_);
    for (Canvas* canvas : canvases_) {
        walkCanvas(*canvas, context.screenToPixels, [&](const UiElement& e) {
            if (!e.rect && &e.object != &e.canvas.object()) return;  // not an element
            // Returns from this object's visit alone: the walk still goes on to its children.
            if (const auto* mask = e.object.getComponent<Mask>(); mask && !mask->showMaskGraphic) return;
            for (const auto& component : e.object.components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->isActiveAndEnabled()) continue;
                // The clip already combines the masks above, so one push and pop per graphic is
                // enough.
                if (e.clip) list.pushClip(*e.clip);
                graphic->drawGraphic(ui, e.toPixels, e.rectangle);
                if (e.clip) list.popClip();
                ++graphics_;
            }
        });
    }
}

}  // namespace engine
