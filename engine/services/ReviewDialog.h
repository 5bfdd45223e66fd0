#pragma once
// The store's rating dialog, as a model: the presentation layer draws five stars, a submit and a
// close button from this state and forwards the player's presses. ReviewService opens it.

#include <functional>

namespace engine {

struct ReviewFlowResult {
    bool shown = false;  // the dialog was on screen (false: the launch was refused)
    int stars = 0;       // the rating submitted, 1 to 5; 0 when closed without one
};

class ReviewDialog {
public:
    static constexpr int kMaxStars = 5;

    [[nodiscard]] bool visible() const { return visible_; }
    // The stars picked so far: 0 (none) to kMaxStars.
    [[nodiscard]] int stars() const { return stars_; }

    // The player tapped star n (1 to kMaxStars); other values are ignored.
    void pickStars(int stars);
    // The player pressed submit: sends the rating and closes; needs a rating, returns whether it closed.
    bool submit();
    // The player pressed close: closes without a rating.
    void close();

private:
    friend class ReviewService;
    using Completion = std::function<void(const ReviewFlowResult&)>;

    void open(Completion onClosed);
    void finish(int submittedStars);

    bool visible_ = false;
    int stars_ = 0;
    Completion onClosed_;
};

}  // namespace engine
