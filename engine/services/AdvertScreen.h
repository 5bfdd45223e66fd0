#pragma once
// The full-screen advert of the simulated SDK, as a model: the presentation layer draws it from
// this state (a countdown, a close button) and forwards the player's presses; the SDK's tick runs
// its countdown. An interstitial can be closed once its countdown ends; a rewarded advert can be
// closed at any time, but earns its reward only when its countdown ends first.

#include "engine/services/Advert.h"

#include <functional>
#include <string>

namespace engine {

class AdvertScreen {
public:
    [[nodiscard]] bool visible() const { return visible_; }
    // The advert on screen, or the last one shown.
    [[nodiscard]] AdvertFormat format() const { return format_; }
    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    // Length of the countdown and what is left of it; 0 left once watched to the end.
    [[nodiscard]] float duration() const { return duration_; }
    [[nodiscard]] float secondsLeft() const { return secondsLeft_; }
    // The countdown of the advert on screen (or last closed) ran out.
    [[nodiscard]] bool watchedToEnd() const { return finished_; }
    // Whether the close button works now.
    [[nodiscard]] bool canClose() const;
    // The last advert was closed before its countdown ended (a rewarded advert, without reward).
    [[nodiscard]] bool closedEarly() const { return closed_ && !finished_; }

    // The player pressed the close button: closes the screen if it can be closed; returns whether it did.
    bool pressClose();
    // The player tapped the advert itself (it would open the advertiser's page).
    void pressAdvert();

private:
    friend class AdvertSdk;

    // What the SDK does when the countdown ends, the screen closes, or the advert is tapped.
    struct Hooks {
        std::function<void()> finished;
        std::function<void()> closed;
        std::function<void()> pressed;
    };

    void open(AdvertFormat format, std::string adUnitId, float seconds, Hooks hooks);
    // Runs the countdown; calls finished once when it reaches 0.
    void tick(float dt);
    // Takes the screen down without calling any hook (the advert was destroyed).
    void dismiss();

    bool visible_ = false;
    bool closed_ = false;    // closed by the player (not dismissed)
    bool finished_ = false;  // the countdown reached 0
    AdvertFormat format_ = AdvertFormat::Interstitial;
    std::string adUnitId_;
    float duration_ = 0;
    float secondsLeft_ = 0;
    Hooks hooks_;
};

}  // namespace engine
