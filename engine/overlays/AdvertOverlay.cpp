/*
 * Paints a full-screen advert page and turns touches on it into calls on the AdvertScreen, which
 * holds the state: whether the page is visible, the seconds left, whether it may close. Touch
 * handling and drawing both take their rectangles from layout(), so what is pressed matches what
 * is seen as long as both get the same screen size. The press tracker links them too:
 * handleTouch() steps it, and drawing reads what it holds to show the close button or the card as
 * pressed.
 */
#include "engine/overlays/AdvertOverlay.h"

#include "engine/core/Scene.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/Localisation.h"

#include <array>
#include <cmath>
#include <string>

namespace engine {

namespace {

// A warm evening palette: the advert is clearly not the game, but belongs to it.
constexpr Color kBackdrop{0.17f, 0.11f, 0.27f, 1};
constexpr Color kGlow{1, 1, 1, 0.05f};
constexpr Color kCard{1.0f, 0.97f, 0.91f, 1};
constexpr Color kCardShadow{0, 0, 0, 0.25f};
constexpr Color kHalo{0.99f, 0.80f, 0.52f, 1};
constexpr Color kInk{0.31f, 0.20f, 0.14f, 1};
constexpr Color kSoftInk{0.47f, 0.37f, 0.31f, 1};
constexpr Color kOrange{0.96f, 0.55f, 0.22f, 1};
constexpr Color kGreen{0.33f, 0.72f, 0.39f, 1};
// These translucent whites take their look from what lies beneath, so the backdrop has to be
// painted before them.
constexpr Color kPill{1, 1, 1, 0.14f};
constexpr Color kPillPressed{1, 1, 1, 0.30f};
constexpr Color kTrack{1, 1, 1, 0.16f};

} // namespace

// Works out every rectangle from the screen size alone, with y upward, so the top bar hangs from
// screen.y and the progress bar sits near zero. Sizes are multiples of the overlay unit. With a
// unit of 1 on 1920 x 1080, the close button spans x 1580 to 1880 and y 944 to 1040, and the card
// x 400 to 1520 and y 230 to 830.
AdvertOverlay::Layout AdvertOverlay::layout(Vec2 screen) {
    Layout l;
    const float u = overlayUnit(screen);
    l.unit = u;
    const float margin = 40 * u;
    const float barHeight = 96 * u;
    const Vec2 topRight{screen.x - margin, screen.y - margin};
    l.closeButton = {{topRight.x - 300 * u, topRight.y - barHeight}, topRight};
    l.countdownAlone = {{topRight.x - barHeight, topRight.y - barHeight}, topRight};
    // The countdown's place while the close button is shown: left of it with a gap of 24 units.
    // Alone, the countdown takes the corner itself.
    l.countdownBeside = {{l.closeButton.min.x - 24 * u - barHeight, topRight.y - barHeight},
                         {l.closeButton.min.x - 24 * u, topRight.y}};
    l.label = {{margin, screen.y - margin - 64 * u}, {margin + 380 * u, screen.y - margin}};
    l.advert = Rect::fromCenter({screen.x * 0.5f, screen.y * 0.5f - 10 * u}, Vec2{1120, 600} * u);
    l.progress = {{margin * 2, 56 * u}, {screen.x - margin * 2, 72 * u}};
    return l;
}

AdvertOverlay::AdvertOverlay(AdvertScreen& screen, const Localisation* localisation, FontLibrary* fonts,
                             RenderDevice& device)
    : screen_(screen), localisation_(localisation), fonts_(fonts), device_(device) {}

bool AdvertOverlay::visible() const {
    return screen_.visible();
}

// The English text doubles as the lookup key, so rewording it at a call also changes what is
// looked up. Without a localisation it is shown as it stands.
std::string AdvertOverlay::term(const char* english) const {
    return localisation_ ? localisation_->translate(english) : std::string(english);
}

// While the page is hidden the press is reset, so a hold begun on one advert cannot carry over to
// the next.
void AdvertOverlay::handleTouch(const Touch* touch, Vec2 screenSize) {
    if (!screen_.visible()) {
        press_.reset();
        return;
    }
    screenSize_ = screenSize;
    const Layout l = layout(screenSize);
    const int pressed = press_.step(touch, [&](Vec2 p) {
        // The close button counts only once closing is allowed, the same condition under which it
        // is drawn. It is tested before the card, so it wins wherever the two overlap; -1 means
        // neither was hit.
        if (screen_.canClose() && l.closeButton.contains(p)) return static_cast<int>(kClose);
        if (l.advert.contains(p)) return static_cast<int>(kAdvert);
        return -1;
    });
    if (pressed == kClose)
        (void)screen_.pressClose();
    else if (pressed == kAdvert)
        screen_.pressAdvert();
}

void AdvertOverlay::draw(DrawList& list, const RenderContext& context) {
    if (!screen_.visible() || !context.scene) return;
    const Screen& s = context.scene->screen();
    screenSize_ = {static_cast<float>(s.width), static_cast<float>(s.height)};
    const Layout l = layout(screenSize_);
    OverlayPainter paint(list, context, fonts_, device_, labels_);

    paint.rect({{0, 0}, screenSize_}, kBackdrop);
    paint.circle({screenSize_.x * 0.12f, screenSize_.y * 0.18f}, 420 * l.unit, kGlow);
    paint.circle({screenSize_.x * 0.9f, screenSize_.y * 0.85f}, 360 * l.unit, kGlow);
    drawTopBar(paint, l);
    drawCard(paint, l);

    // The watching bar: orange while it runs, green once the advert was watched to the end.
    const float duration = screen_.duration();
    // The share already watched: 12 seconds left of 30 gives 0.6. A duration of zero counts as
    // fully watched, which also avoids dividing by zero.
    const float watched = duration > 0 ? 1 - screen_.secondsLeft() / duration : 1;
    const float radius = l.progress.size().y * 0.5f;
    paint.roundRect(l.progress, radius, kTrack);
    if (watched > 0) {
        Rect done = l.progress;
        // The fill is never narrower than the bar is high (twice the corner radius), so its
        // rounded ends keep their shape in the first moments.
        done.max.x = done.min.x + std::max(l.progress.size().x * watched, radius * 2);
        paint.roundRect(done, radius, screen_.watchedToEnd() ? kGreen : kOrange);
    }
}

void AdvertOverlay::drawTopBar(OverlayPainter& paint, const Layout& l) {
    const float u = l.unit;
    paint.roundRect(l.label, l.label.size().y * 0.5f, kPill);
    paint.text(term("Advertisement"),
               {{l.label.min.x + 24 * u, l.label.min.y}, {l.label.max.x - 24 * u, l.label.max.y}},
               {30 * u, Color::white(), FontStyle::Bold});

    // Read once for both uses below: the button and the countdown can show together, and the
    // countdown must then stand beside the button.
    const bool closable = screen_.canClose();
    if (closable) {
        const Rect& b = l.closeButton;
        const bool held = press_.held() == kClose;
        paint.roundRect(b, b.size().y * 0.5f, held ? kPillPressed : kPill, Color{1, 1, 1, 0.55f}, 3 * u);
        const Vec2 c{b.min.x + b.size().y * 0.5f + 6 * u, b.center().y};
        const float arm = 16 * u;
        paint.line(c + Vec2{-arm, -arm}, c + Vec2{arm, arm}, 7 * u, Color::white());
        paint.line(c + Vec2{-arm, arm}, c + Vec2{arm, -arm}, 7 * u, Color::white());
        paint.text(term("Close"), {{c.x + 34 * u, b.min.y}, {b.max.x - 20 * u, b.max.y}},
                   {36 * u, Color::white(), FontStyle::Bold});
    }
    if (screen_.secondsLeft() > 0) {
        const Rect& badge = closable ? l.countdownBeside : l.countdownAlone;
        const float r = badge.size().y * 0.5f;
        paint.circle(badge.center(), r, kOrange, Color::white(), 4 * u);
        // Rounded up, so 4.2 seconds show as 5 and the last fraction as 1; a zero is never shown,
        // since the badge goes when no time is left.
        const int seconds = static_cast<int>(std::ceil(screen_.secondsLeft()));
        paint.text(std::to_string(seconds), badge, {44 * u, Color::white(), FontStyle::Bold});
    }
}

void AdvertOverlay::drawCard(OverlayPainter& paint, const Layout& l) {
    const float u = l.unit;
    const Rect& card = l.advert;
    const bool rewarded = screen_.format() == AdvertFormat::Rewarded;
    paint.roundRect({card.min + Vec2{0, -14 * u}, card.max + Vec2{0, -14 * u}}, 56 * u, kCardShadow);
    paint.roundRect(card, 56 * u, press_.held() == kAdvert ? Color{0.95f, 0.91f, 0.84f, 1} : kCard);

    const Vec2 pictureCentre{card.min.x + 290 * u, card.center().y};
    paint.circle(pictureCentre, 210 * u, kHalo);
    paint.picture(rewarded ? "gift" : "rocket", Rect::fromCenter(pictureCentre, Vec2{250, 250} * u));

    const Rect words{{card.min.x + 560 * u, card.min.y + 150 * u},
                     {card.max.x - 60 * u, card.max.y - 60 * u}};
    // Divides the words into a title band 150 units high and the space below it for the reward
    // line, which only a rewarded advert has.
    const float split = words.max.y - 150 * u;
    paint.text(term("Test advert"), {{words.min.x, split}, words.max},
               {76 * u, kInk, FontStyle::Bold, HorizontalAlignment::Left});
    if (rewarded) {
        const bool earned = screen_.watchedToEnd();
        paint.text(term(earned ? "Reward earned!" : "Watch to the end to earn your reward"),
                   {words.min, {words.max.x, split}},
                   {earned ? 48 * u : 40 * u, earned ? kGreen : kSoftInk,
                    earned ? FontStyle::Bold : FontStyle::Regular, HorizontalAlignment::Left, true});
    }

    // The call to action: an arrow in an orange disc; the whole card is the advert's link.
    const Vec2 go{card.max.x - 130 * u, card.min.y + 110 * u};
    paint.circle(go, 60 * u, kOrange);
    // A triangle pointing right, with offsets from the disc's centre. Its tip reaches 30 units and
    // its back only 18, which keeps its visual weight near the middle.
    const std::array<Vec2, 3> arrow{go + Vec2{-18, -28} * u, go + Vec2{30, 0} * u, go + Vec2{-18, 28} * u};
    paint.polygon(arrow, Color::white());
}

} // namespace engine
