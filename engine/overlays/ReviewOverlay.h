#pragma once
// ReviewOverlay: draws the store's rating dialog (ReviewDialog) over everything while it is
// visible, and turns the player's touches into its presses: five stars, "Submit" (which needs a
// rating) and "Not now". The game stays visible behind a dimmed backdrop. Texts are terms of the
// game's languages.
//
// It is a RenderLayer above the interface (kLayerOrder, under the advert screen's) plus an input
// step that SystemOverlays runs every frame; while the dialog is visible the game sees no touches.

#include "engine/overlays/OverlayKit.h"
#include "engine/render/RenderContext.h"
#include "engine/services/ReviewDialog.h"

#include <array>
#include <string>

namespace engine {

class FontLibrary;
class Localisation;
class RenderDevice;

class ReviewOverlay : public RenderLayer {
public:
    static constexpr int kLayerOrder = 9000;

    // Where the dialog's parts are, in screen points, for a screen of some size.
    struct Layout {
        Rect card;
        Rect icon;
        Rect title;
        Rect hint;
        std::array<Vec2, ReviewDialog::kMaxStars> stars; // centres; star n is stars[n - 1]
        float starRadius = 0;
        Rect notNow;
        Rect submit;
        float unit = 1;
    };
    [[nodiscard]] static Layout layout(Vec2 screenSize);

    // Draws `dialog`; `localisation` and `fonts` may be null (English terms / no texts).
    ReviewOverlay(ReviewDialog& dialog, const Localisation* localisation, FontLibrary* fonts,
                  RenderDevice& device);

    [[nodiscard]] bool visible() const { return dialog_.visible(); }
    // Input step: the first touch of this frame (or nullptr) on a screen of this size.
    void handleTouch(const Touch* touch, Vec2 screenSize);

    [[nodiscard]] int layerOrder() const override { return kLayerOrder; }
    void draw(DrawList& list, const RenderContext& context) override;
    // The texts of the last frame drawn (none while hidden): what a check of the labels measures.
    [[nodiscard]] std::span<const OverlayLabel> labels() const {
        return visible() ? labels_.all() : std::span<const OverlayLabel>{};
    }

private:
    // Element ids: 1..kMaxStars are the stars.
    enum Element { kNotNow = 10, kSubmit = 11 };

    [[nodiscard]] std::string term(const char* english) const;
    void drawButton(OverlayPainter& paint, const Rect& area, const char* english, bool primary, bool enabled,
                    bool held, float unit);

    ReviewDialog& dialog_;
    const Localisation* localisation_;
    FontLibrary* fonts_;
    RenderDevice& device_;
    OverlayPress press_;
    OverlayLabels labels_;
};

} // namespace engine
