/*
 * Grants numbered, single-use review infos and trades each for one showing of the rating dialog.
 * Every outcome, refusals included, reaches its caller through queue_, so a callback is not run
 * inside the request or launch that it belongs to.
 */
#include "engine/services/ReviewService.h"

#include "engine/core/Log.h"

namespace engine {

ReviewService::ReviewService(MainThreadQueue& queue, ReviewSimulation simulation)
    : queue_(queue), simulation_(std::move(simulation)) {}

void ReviewService::requestReviewInfo(InfoCallback done) {
    ReviewInfoResult result;
    if (simulation_.requestError.empty()) {
        result.info = ReviewInfo{nextInfoId_++};
        grantedInfos_.insert(result.info->id);
    } else {
        result.error = simulation_.requestError;
        log("REVIEW: review information request failed: ", result.error);
    }
    // Only the callback travels through the queue, so the service may be gone by the time it runs.
    queue_.post([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void ReviewService::launchReviewFlow(const ReviewInfo& info, FlowCallback done) {
    // Erasing both checks the id and uses it up. An info passed while the dialog is already
    // visible is therefore spent too, and the next attempt needs a new one.
    if (grantedInfos_.erase(info.id) == 0) {
        log("REVIEW: review flow not shown: the review information was not granted or is used already");
        complete(std::move(done), {});
        return;
    }
    if (dialog_.visible()) {
        log("REVIEW: review flow not shown: the rating dialog is already on screen");
        complete(std::move(done), {});
        return;
    }
    // The lambda is mutable so that done can be moved out, which is enough because the dialog runs
    // its completion once.
    dialog_.open([this, done = std::move(done)](const ReviewFlowResult& result) mutable {
        if (result.stars > 0) {
            log("REVIEW: rated ", result.stars, " of ", ReviewDialog::kMaxStars, " stars");
        } else {
            log("REVIEW: rating dialog closed without a rating");
        }
        complete(std::move(done), result);
    });
}

void ReviewService::complete(FlowCallback done, ReviewFlowResult result) {
    queue_.post([done = std::move(done), result] {
        if (done) done(result);
    });
}

}  // namespace engine
