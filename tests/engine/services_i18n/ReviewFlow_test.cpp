/*
 * Drives the two-step review sequence against a simulated store: a request yields information, and
 * a launch spends it and reports once the dialog has closed. Callbacks arrive through the
 * fixture's queue, so a test hears nothing until it calls queue.drain(), which plays the part of
 * the next frame. Between drains the tests act as the player by working store.dialog() directly.
 * The order of launch, close and drain is therefore what is under test, along with what happens
 * when a client is destroyed midway.
 */
#include "engine/services/ReviewFlow.h"
#include "engine/services/ReviewService.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

class ReviewFlowTest : public testing::Test {
protected:
    // Declaration order matters: the store is built on the queue and the flow on the store, and
    // destruction runs the other way round.
    MainThreadQueue queue;
    ReviewService store{queue};
    ReviewFlow flow{store};

    // Requests review information and returns it after the frame that delivers it.
    ReviewInfoResult request() {
        std::optional<ReviewInfoResult> result;
        // The callback writes to a local by reference, so the drain below has to happen before
        // this function returns.
        flow.requestReviewInfo([&](const ReviewInfoResult& r) { result = r; });
        EXPECT_FALSE(result) << "the request completes in a later frame";
        queue.drain();
        EXPECT_TRUE(result);
        // The fallback avoids reading an empty optional when the expectation above has already
        // failed.
        return result.value_or(ReviewInfoResult{});
    }
};

TEST_F(ReviewFlowTest, ARequestGrantsInformationInALaterFrame) {
    const ReviewInfoResult result = request();
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.error.empty());
}

TEST_F(ReviewFlowTest, AConfiguredErrorFailsTheRequest) {
    store.simulation().requestError = "Review service unavailable";
    LogCapture log;
    const ReviewInfoResult result = request();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "Review service unavailable");
    EXPECT_TRUE(log.contains("REVIEW: review information request failed: Review service unavailable"));
}

TEST_F(ReviewFlowTest, TheFlowShowsTheRatingDialogAndCompletesAfterItCloses) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they act on the
        // dialog they are given.
        void (*play)(ReviewDialog&);
        int stars;
    };
    const Case cases[] = {
        {"four stars submitted",
         [](ReviewDialog& d) {
             // A later pick replaces an earlier one, so 2 then 4 is reported as 4.
             d.pickStars(2);
             d.pickStars(4);
             EXPECT_TRUE(d.submit());
         },
         4},
        {"out-of-range stars ignored",
         [](ReviewDialog& d) {
             // Neither 0 nor 6 disturbs the earlier pick, so 5 is what gets submitted.
             d.pickStars(5);
             d.pickStars(0);
             d.pickStars(6);
             EXPECT_TRUE(d.submit());
         },
         5},
        {"closed without a rating",
         [](ReviewDialog& d) {
             // A picked rating counts only once submitted: closing after picking 3 reports 0
             // stars.
             d.pickStars(3);
             d.close();
         },
         0},
        {"submit needs a rating",
         [](ReviewDialog& d) {
             // A refused submit leaves the dialog up, so this case has to close it for the checks
             // after play() to hold.
             EXPECT_FALSE(d.submit());
             EXPECT_TRUE(d.visible());
             d.close();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one store, and information is good for one launch, so each round
        // requests its own.
        const ReviewInfoResult info = request();
        ASSERT_TRUE(info.ok());
        std::optional<ReviewFlowResult> result;
        flow.launchReviewFlow(*info.info, [&](const ReviewFlowResult& r) { result = r; });
        ASSERT_TRUE(store.dialog().visible());
        EXPECT_EQ(store.dialog().stars(), 0);
        queue.drain();
        EXPECT_FALSE(result) << "open until the player closes it";

        c.play(store.dialog());
        EXPECT_FALSE(store.dialog().visible());
        EXPECT_FALSE(result) << "completes in the next frame";
        queue.drain();
        ASSERT_TRUE(result);
        // A dialog closed without a rating still counts as shown; zero stars is what sets it
        // apart.
        EXPECT_TRUE(result->shown);
        EXPECT_EQ(result->stars, c.stars);
    }
}

TEST_F(ReviewFlowTest, ALaunchWithoutFreshInformationOrOverAnOpenDialogShowsNothing) {
    const ReviewInfo granted = *request().info;
    // Results are kept in order of completion, which differs from the order of launch: the
    // dialog's launch is second but completes third, after the refusal of the launch made over it.
    std::vector<ReviewFlowResult> results;
    auto keep = [&](const ReviewFlowResult& r) { results.push_back(r); };

    flow.launchReviewFlow(ReviewInfo{12345}, keep);  // never granted
    flow.launchReviewFlow(granted, keep);            // shows the dialog
    // This request drains the queue, so the refusal of the first launch is delivered here, while
    // the open dialog's completion is still to come.
    const ReviewInfo another = *request().info;
    flow.launchReviewFlow(another, keep);            // the dialog is already up
    store.dialog().close();
    flow.launchReviewFlow(granted, keep);            // used already
    queue.drain();

    ASSERT_EQ(results.size(), 4u);
    EXPECT_FALSE(results[0].shown);
    EXPECT_FALSE(results[1].shown);
    EXPECT_TRUE(results[2].shown) << "the dialog's own completion, after it closed";
    EXPECT_FALSE(results[3].shown);
    EXPECT_FALSE(store.dialog().visible());
}

TEST_F(ReviewFlowTest, TheGamesRoutineRunsAcrossFrames) {
    // Request, launch on success, wait for the dialog: each step in its own frame.
    bool finished = false;
    // The launch is made from inside the request's callback, so a single drain both delivers the
    // information and puts the dialog up.
    flow.requestReviewInfo([&](const ReviewInfoResult& r) {
        if (!r.ok()) return;
        flow.launchReviewFlow(*r.info, [&](const ReviewFlowResult&) { finished = true; });
    });
    queue.drain();
    ASSERT_TRUE(store.dialog().visible());
    store.dialog().pickStars(5);
    store.dialog().submit();
    EXPECT_FALSE(finished);
    queue.drain();
    EXPECT_TRUE(finished);
}

TEST_F(ReviewFlowTest, ADroppedClientHearsNothingMore) {
    // The game's routine dies with its object; completions for it must not run into freed memory.
    int calls = 0;
    auto client = std::make_unique<ReviewFlow>(store);
    client->requestReviewInfo([&](const ReviewInfoResult&) { ++calls; });
    // The client goes away between its request and the drain that would have delivered the answer.
    client.reset();
    queue.drain();
    EXPECT_EQ(calls, 0);

    const ReviewInfo info = *request().info;
    client = std::make_unique<ReviewFlow>(store);
    client->launchReviewFlow(info, [&](const ReviewFlowResult&) { ++calls; });
    // This time the client goes while its dialog is open, before the close that would complete the
    // launch.
    client.reset();
    store.dialog().close();
    queue.drain();
    EXPECT_EQ(calls, 0);

    ReviewFlow another(store);  // the store serves the next client as usual
    another.requestReviewInfo([&](const ReviewInfoResult& r) { calls += r.ok() ? 1 : 0; });
    queue.drain();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
