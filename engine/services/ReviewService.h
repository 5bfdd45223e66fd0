#pragma once
// The store's side of the in-app review flow, simulated; the app owns one. Review information is
// granted (or refused, as configured), and launching the flow with it shows the one rating dialog
// (ReviewDialog.h) until the player closes it. Both steps complete through the main-thread queue,
// so their callbacks run in a later frame, never inside the call. The game talks to it through
// ReviewFlow clients. Main thread only.

#include "engine/core/MainThreadQueue.h"
#include "engine/services/ReviewDialog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace engine {

struct ReviewSimulation {
    std::string requestError;  // when not empty, requestReviewInfo fails with this message
};

// Permission to launch the flow once, granted by requestReviewInfo.
struct ReviewInfo {
    uint64_t id = 0;
};

struct ReviewInfoResult {
    std::optional<ReviewInfo> info;  // set on success
    std::string error;               // set on failure

    [[nodiscard]] bool ok() const { return info.has_value(); }
};

class ReviewService {
public:
    using InfoCallback = std::function<void(const ReviewInfoResult&)>;
    using FlowCallback = std::function<void(const ReviewFlowResult&)>;

    // A service posting its completions to queue, which must outlive it.
    explicit ReviewService(MainThreadQueue& queue, ReviewSimulation simulation = {});

    // Asks the store for review information; done runs in a later frame with it or an error.
    void requestReviewInfo(InfoCallback done);
    // Shows the rating dialog; done runs in the frame after the player closed it. An info that was
    // not granted or is used already, or a dialog already on screen, completes at once (in a later
    // frame) with nothing shown, as a store does.
    void launchReviewFlow(const ReviewInfo& info, FlowCallback done);

    [[nodiscard]] ReviewDialog& dialog() { return dialog_; }
    [[nodiscard]] const ReviewDialog& dialog() const { return dialog_; }
    // The simulation's settings; changes apply to the next request.
    [[nodiscard]] ReviewSimulation& simulation() { return simulation_; }

private:
    void complete(FlowCallback done, ReviewFlowResult result);

    MainThreadQueue& queue_;
    ReviewSimulation simulation_;
    ReviewDialog dialog_;
    std::set<uint64_t> grantedInfos_;
    uint64_t nextInfoId_ = 1;
};

}  // namespace engine
