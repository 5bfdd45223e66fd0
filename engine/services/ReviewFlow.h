#pragma once
// A client of the store review flow, as the game makes one each time it offers the review: it
// requests review information, then launches the flow with it; the app's ReviewService does the
// work. Destroying the client cancels it: completions that arrive afterwards do not run, so whoever
// waits on them may be gone by then. Main thread only.

#include "engine/services/ReviewService.h"

#include <memory>

namespace engine {

class ReviewFlow {
public:
    // A client of service, which must outlive it.
    explicit ReviewFlow(ReviewService& service) : service_(service) {}
    ReviewFlow(const ReviewFlow&) = delete;
    ReviewFlow& operator=(const ReviewFlow&) = delete;

    // Asks for review information; done runs in a later frame with it or an error.
    void requestReviewInfo(ReviewService::InfoCallback done);
    // Shows the rating dialog with info; done runs in the frame after the player closed it (or,
    // with nothing shown, in the next frame when the store refuses the launch).
    void launchReviewFlow(const ReviewInfo& info, ReviewService::FlowCallback done);

private:
    ReviewService& service_;
    // Only its weak references travel with the callbacks: they expire with the client.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace engine
