/*
 * Forwards both review steps to the shared service, wrapping each callback so that it is dropped
 * once this client is gone.
 */
#include "engine/services/ReviewFlow.h"

namespace engine {

namespace {

// done, run only while the client that asked is alive.
template <class Result>
std::function<void(const Result&)> whileAlive(const std::shared_ptr<const bool>& alive,
                                              std::function<void(const Result&)> done) {
    // The flag is held weakly: a shared pointer here would keep it alive, and the check below
    // would never see it expire.
    return [alive = std::weak_ptr<const bool>(alive), done = std::move(done)](const Result& result) {
        if (!alive.expired() && done) done(result);
    };
}

}  // namespace

void ReviewFlow::requestReviewInfo(ReviewService::InfoCallback done) {
    service_.requestReviewInfo(whileAlive(alive_, std::move(done)));
}

void ReviewFlow::launchReviewFlow(const ReviewInfo& info, ReviewService::FlowCallback done) {
    service_.launchReviewFlow(info, whileAlive(alive_, std::move(done)));
}

}  // namespace engine
