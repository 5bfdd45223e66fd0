/*
 * Lays out the rating dialog, draws it and turns taps into calls on it. Both handleTouch() and
 * draw() compute the same layout from the screen size, so what is seen is what can be pressed. The
 * rating and the visibility live in the dialog; this class keeps just the touch in progress and
 * the texts drawn. The held element links the two paths: handleTouch() updates it and draw() shows
 * it as pressed.
 */
#include "engine/overlays/ReviewOverlay.h"

#include "engine/core/Scene.h"
#include "engine/services/Localisation.h"

namespace engine {

namespace {

constexpr Color kDim{0.05f, 0.03f, 0.08f, 0.62f};
constexpr Color kCard{1.0f, 0.98f, 0.94f, 1};
constexpr Color kCardShadow{0, 0, 0, 0.28f};
constexpr Color kIconDisc{0.99f, 0.84f, 0.58f, 1};
constexpr Color kInk{0.31f, 0.20f, 0.14f, 1};
constexpr Color kSoftInk{0.50f, 0.41f, 0.35f, 1};
constexpr Color kGold{1.0f, 0.76f, 0.18f, 1};
constexpr Color kGoldEdge{0.86f, 0.55f, 0.10f, 1};
constexpr Color kEmptyStar{0.90f, 0.86f, 0.80f, 1};
constexpr Color kEmptyEdge{0.76f, 0.70f, 0.63f, 1};
constexpr Color kOrange{0.96f, 0.55f, 0.22f, 1};
constexpr Color kOrangePressed{0.85f, 0.45f, 0.15f, 1};
constexpr Color kQuiet{0.92f, 0.88f, 0.82f, 1};
constexpr Color kQuietPressed{0.84f, 0.79f, 0.72f, 1};

} // namespace

ReviewOverlay::Layout ReviewOverlay::layout(Vec2 screen) {
    Layout l;
    const float u = overlayUnit(screen);
    l.unit = u;
    const Vec2 centre = screen * 0.5f;
    // At 1920 x 1080 the card spans x 510 to 1410 and y 190 to 830. It sits 30 units below the
    // centre because the icon, centred on its top edge, sticks out 95 above.
    l.card = Rect::fromCenter(centre - Vec2{0, 30 * u}, Vec2{900, 640} * u);
    l.icon = Rect::fromCenter({centre.x, l.card.max.y}, Vec2{190, 190} * u);
    l.title = {{l.card.min.x + 60 * u, l.card.max.y - 210 * u},
               {l.card.max.x - 60 * u, l.card.max.y - 120 * u}};
    l.hint = {{l.card.min.x + 60 * u, l.title.min.y - 70 * u},
              {l.card.max.x - 60 * u, l.title.min.y - 6 * u}};
    l.starRadius = 58 * u;
    // Each row hangs from the one above, so moving the title moves the hint and stars too, but not
    // the buttons, which are measured from the card's bottom. At unit 1 the stars are centred on y
    // 450 and the buttons end at y 340.
    const float starY = l.hint.min.y - 100 * u;
    // Subtracting 2 puts the third star on the centre line, which balances a row of exactly five:
    // x 680, 820, 960, 1100 and 1240 at 1920 x 1080.
    for (int i = 0; i < ReviewDialog::kMaxStars; ++i)
        l.stars[static_cast<size_t>(i)] = {centre.x + static_cast<float>(i - 2) * 140 * u, starY};
    const float buttonTop = l.card.min.y + 150 * u;
    l.notNow = {{l.card.min.x + 70 * u, l.card.min.y + 50 * u}, {centre.x - 20 * u, buttonTop}};
    l.submit = {{centre.x + 20 * u, l.card.min.y + 50 * u}, {l.card.max.x - 70 * u, buttonTop}};
    return l;
}

ReviewOverlay::ReviewOverlay(ReviewDialog& dialog, const Localisation* localisation, FontLibrary* fonts,
                             RenderDevice& device)
    : dialog_(dialog), localisation_(localisation), fonts_(fonts), device_(device) {}

std::string ReviewOverlay::term(const char* english) const {
    // The English text is itself the lookup key, so rewording a label here also changes which
    // translation is found.
    return localisation_ ? localisation_->translate(english) : std::string(english);
}

void ReviewOverlay::handleTouch(const Touch* touch, Vec2 screenSize) {
    if (!dialog_.visible()) {
        // Without this, a press begun before the dialog went away could finish on the next one
        // shown.
        press_.reset();
        return;
    }
    const Layout l = layout(screenSize);
    const int pressed = press_.step(touch, [&](Vec2 p) {
        for (int n = 1; n <= ReviewDialog::kMaxStars; ++n) {
            const Vec2 d = p - l.stars[static_cast<size_t>(n - 1)];
            // The 1.4 applies to the squared radius, so the reach is about 1.18 times the star:
            // 68.6 for a radius of 58. Neighbours are 140 apart, so their touch circles stay just
            // clear of each other.
            if (d.x * d.x + d.y * d.y <= l.starRadius * l.starRadius * 1.4f) return n;
        }
        if (l.notNow.contains(p)) return static_cast<int>(kNotNow);
        if (l.submit.contains(p)) return static_cast<int>(kSubmit);
        return -1;
    });
    // Stars are tested first and the button ids start at 10, so kMaxStars must stay below 10 for
    // "Not now" to be recognised.
    if (pressed >= 1 && pressed <= ReviewDialog::kMaxStars)
        dialog_.pickStars(pressed);
    else if (pressed == kNotNow)
        dialog_.close();
    else if (pressed == kSubmit)
        (void)dialog_.submit();
}

void ReviewOverlay::draw(DrawList& list, const RenderContext& context) {
    // The scene supplies the screen size. Returning here leaves the old labels in place, which is
    // why labels() checks visible() itself.
    if (!dialog_.visible() || !context.scene) return;
    const Screen& s = context.scene->screen();
    const Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    const Layout l = layout(screen);
    const float u = l.unit;
    OverlayPainter paint(list, context, fonts_, device_, labels_);

    paint.rect({{0, 0}, screen}, kDim);
    // The card's own shape, 14 units lower and painted first, so that only a strip below the card
    // remains as its shadow.
    paint.roundRect({l.card.min - Vec2{0, 14 * u}, l.card.max - Vec2{0, 14 * u}}, 52 * u, kCardShadow);
    paint.roundRect(l.card, 52 * u, kCard);
    // The ring has the card's colour, so the disc looks set into the card's edge.
    paint.circle(l.icon.center(), l.icon.size().x * 0.5f, kIconDisc, kCard, 10 * u);
    paint.picture("cat_heart_eyes", Rect::fromCenter(l.icon.center(), l.icon.size() * 0.66f));

    paint.text(term("Enjoying the game?"), l.title, {60 * u, kInk, FontStyle::Bold});
    paint.text(term("Tap a star to rate it"), l.hint, {36 * u, kSoftInk});
    for (int n = 1; n <= ReviewDialog::kMaxStars; ++n) {
        // With a rating of 3, stars 1 to 3 are gold; with 0, none is.
        const bool lit = n <= dialog_.stars();
        // The held star stays enlarged even if the finger slides off, since the tracker keeps the
        // element until the touch ends.
        const float grow = press_.held() == n ? 1.08f : 1.0f;
        paint.star(l.stars[static_cast<size_t>(n - 1)], l.starRadius * grow, lit ? kGold : kEmptyStar,
                   lit ? kGoldEdge : kEmptyEdge, 4 * u);
    }
    drawButton(paint, l.notNow, "Not now", false, true, press_.held() == kNotNow, u);
    drawButton(paint, l.submit, "Submit", true, dialog_.stars() > 0, press_.held() == kSubmit, u);
}

void ReviewOverlay::drawButton(OverlayPainter& paint, const Rect& area, const char* english, bool primary,
                               bool enabled, bool held, float unit) {
    Color fill = primary ? (held ? kOrangePressed : kOrange) : (held ? kQuietPressed : kQuiet);
    Color ink = primary ? Color::white() : kInk;
    // Fading changes the look alone: handleTouch() still passes a tap on a faded "Submit" to the
    // dialog.
    if (!enabled) {
        fill = fill.withAlpha(0.4f);
        ink = ink.withAlpha(0.7f);
    }
    // Half the height as radius makes the ends full half circles: 50 for a button 100 high.
    paint.roundRect(area, area.size().y * 0.5f, fill);
    paint.text(term(english), {{area.min.x + 20 * unit, area.min.y}, {area.max.x - 20 * unit, area.max.y}},
               {42 * unit, ink, FontStyle::Bold});
}

} // namespace engine
