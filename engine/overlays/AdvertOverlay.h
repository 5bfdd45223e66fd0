#pragma once
// AdvertOverlay: draws the simulated advertising SDK's full-screen advert (AdvertScreen) over
// everything, and turns the player's touches into its presses: the close button (shown once the
// advert can be closed), the advert itself (which would open the advertiser's page). A countdown
// badge shows the seconds left, a bar the watching progress; a rewarded advert says what watching
// to the end earns, and that it was earned. Texts are terms of the game's languages.
//
// It is a RenderLayer above the interface (kLayerOrder) plus an input step that SystemOverlays runs
// every frame; while the advert is visible the game sees no touches (SystemOverlays shields them).

#include "engine/overlays/OverlayKit.h"
#include "engine/render/RenderContext.h"

namespace engine {

class AdvertScreen;
class FontLibrary;
class Localisation;
class RenderDevice;

class AdvertOverlay : public RenderLayer {
public:
    static constexpr int kLayerOrder = 10000;

    // Where the overlay's parts are, in screen points, for a screen of some size.
    struct Layout {
        Rect closeButton;     // top right; pressable while canClose()
        Rect countdownAlone;  // the countdown badge in the corner, while there is no close button
        Rect countdownBeside; // the badge left of the close button (a rewarded advert)
        Rect advert;          // the advert's card: tapping it is pressAdvert()
        Rect progress;        // the watching bar at the bottom
        Rect label;           // "Advertisement", top left
        float unit = 1;       // screen points per reference pixel
    };
    [[nodiscard]] static Layout layout(Vec2 screenSize);

    // Draws `screen`; `localisation` and `fonts` may be null (English terms / no texts).
    AdvertOverlay(AdvertScreen& screen, const Localisation* localisation, FontLibrary* fonts,
                  RenderDevice& device);

    [[nodiscard]] bool visible() const;
    // Input step: the first touch of this frame (or nullptr) on a screen of this size.
    void handleTouch(const Touch* touch, Vec2 screenSize);

    [[nodiscard]] int layerOrder() const override { return kLayerOrder; }
    void draw(DrawList& list, const RenderContext& context) override;
    // The texts of the last frame drawn (none while hidden): what a check of the labels measures.
    [[nodiscard]] std::span<const OverlayLabel> labels() const {
        return visible() ? labels_.all() : std::span<const OverlayLabel>{};
    }

private:
    enum Element { kClose, kAdvert };

    [[nodiscard]] std::string term(const char* english) const;
    void drawCard(OverlayPainter& paint, const Layout& l);
    void drawTopBar(OverlayPainter& paint, const Layout& l);

    AdvertScreen& screen_;
    const Localisation* localisation_;
    FontLibrary* fonts_;
    RenderDevice& device_;
    OverlayPress press_;
    OverlayLabels labels_;
    Vec2 screenSize_{1920, 1080}; // of the last frame drawn or touched
};

} // namespace engine
