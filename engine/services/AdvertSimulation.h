#pragma once
// How the simulated advertising SDK behaves; the app fills it from its settings. Times in seconds.

#include <cstdint>
#include <string>

namespace engine {

struct AdvertSimulation {
    float initialiseSeconds = 0.5f;     // from initialise() to its completion
    float loadSeconds = 1.5f;           // from load() to loaded or failed
    float fillRate = 1.0f;              // chance in [0, 1] that a load gets an advert ("No fill" otherwise)
    std::string forcedFailure;          // when not empty, every load fails with this message
    bool offline = false;               // every load fails with a network error
    float interstitialSeconds = 5.0f;   // an interstitial can be closed once this countdown ends
    float rewardedSeconds = 10.0f;      // watching time that earns a rewarded advert's reward
    double rewardAmount = 10.0;         // reported with the reward
    std::string rewardType = "coins";   // reported with the reward
    bool closeWhenFinished = false;     // the screen closes itself at the end (unattended runs)
    uint32_t seed = 1;                  // seeds the SDK's own fill draws, apart from the game's Random
};

}  // namespace engine
