/*
 * Forwards an advert's load, show and destroy to the SDK, which it holds weakly: each call locks
 * the SDK for its duration, and load and show only log once it is gone.
 */
#include "engine/services/Advert.h"

#include "engine/core/Log.h"
#include "engine/services/AdvertSdk.h"

namespace engine {

Advert::Advert(std::weak_ptr<AdvertSdk> sdk, AdvertFormat format, std::string adUnitId)
    : sdk_(std::move(sdk)), format_(format), adUnitId_(std::move(adUnitId)) {}

void Advert::load(const AdvertRequest& /*request*/) {
    if (auto sdk = sdk_.lock()) {
        sdk->startLoad(*this);
    } else {
        log("ADVERT: advert \"", adUnitId_, "\" cannot load: the advertising SDK is shut down");
    }
}

void Advert::requestShow() {
    if (auto sdk = sdk_.lock()) {
        sdk->show(*this);
    } else {
        log("ADVERT: advert \"", adUnitId_, "\" cannot show: the advertising SDK is shut down");
    }
}

void Advert::destroy() {
    if (state_ == AdvertState::Destroyed) return;
    // Set before the SDK is told, so a nested destroy() returns at once.
    state_ = AdvertState::Destroyed;
    if (auto sdk = sdk_.lock()) sdk->destroyed(*this);
}

}  // namespace engine
