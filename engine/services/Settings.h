#pragma once
// The settings fixed for a build: version, advert unit ids, web addresses, network time-outs and
// the behaviour of the simulated advert and review services.
//
// Built-in defaults are the member values below; content/settings.json (one JSON object, comments
// allowed, keys named like the members) overrides them, and so does the command line with
// "name=value" texts. A bad file or value is logged ("SETTINGS: ...") and the default kept.

#include "engine/services/AdvertSimulation.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ReviewService.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Settings {
    std::string version = "1.0";  // shown in the settings popup
    std::string interstitialAdUnit = "tibble-ads:interstitial:4f2a9c1e";
    std::string rewardedAdUnit = "tibble-ads:rewarded:8d03b57a";
    std::string timeSource = "https://tibble-game.example/";  // its Date header gives the network time
    std::string termsOfServiceUrl = "https://tibble-game.example/terms-of-service/";
    std::string privacyPolicyUrl = "https://tibble-game.example/privacy-policy/";
    double httpConnectTimeoutSeconds = 5;
    double httpTotalTimeoutSeconds = 10;
    double advertInitialiseSeconds = 0.5;          // from initialising the advert service to "ready"
    double advertLoadDelaySeconds = 1.5;           // from a load request to "loaded" or "failed"
    double advertFillRate = 1;                     // share of loads that find an advert, 0..1
    std::string advertFailureMessage;              // when not empty, every load fails with this message
    bool advertOffline = false;                    // every load fails as without network
    double advertInterstitialSeconds = 5;          // countdown before an interstitial can be closed
    double advertRewardedSeconds = 10;             // watching time that earns a rewarded advert's reward
    bool reviewFails = false;                      // the review flow's request reports an error
    std::string reviewErrorText = "The review flow is not available";

    // The built-in defaults overridden by a settings file. A missing or malformed file leaves all
    // defaults; an unknown name or a bad value in it is skipped. Each problem is logged.
    [[nodiscard]] static Settings load(const std::filesystem::path& file);

    // Applies "name=value" (as given on the command line). Returns an empty text on success, else
    // what is wrong (unknown name, no '=', a value of the wrong kind or range); nothing changes then.
    [[nodiscard]] std::string applyOverride(std::string_view assignment);

    // The names of every setting, in the order above.
    [[nodiscard]] static std::vector<std::string_view> names();

    // Time-outs and user agent for the HTTP client.
    [[nodiscard]] HttpOptions httpOptions() const;
    // The simulated advert service's behaviour (the fields these settings do not name keep their defaults).
    [[nodiscard]] AdvertSimulation advertSimulation() const;
    // The simulated review flow's behaviour.
    [[nodiscard]] ReviewSimulation reviewSimulation() const;

    bool operator==(const Settings&) const = default;
};

}  // namespace engine
