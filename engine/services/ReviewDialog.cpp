/*
 * Holds one rating from open to finish: while the dialog is visible, stars can be picked and
 * changed, and submit or close ends it through finish.
 */
#include "engine/services/ReviewDialog.h"

namespace engine {

void ReviewDialog::pickStars(int stars) {
    if (visible_ && stars >= 1 && stars <= kMaxStars) stars_ = stars;
}

bool ReviewDialog::submit() {
    if (!visible_ || stars_ == 0) return false;
    finish(stars_);
    return true;
}

void ReviewDialog::close() {
    if (visible_) finish(0);
}

void ReviewDialog::open(Completion onClosed) {
    visible_ = true;
    stars_ = 0;
    onClosed_ = std::move(onClosed);
}

void ReviewDialog::finish(int submittedStars) {
    visible_ = false;
    // Taken out first: the completion may open the dialog again.
    Completion onClosed = std::move(onClosed_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    onClosed_ = {};
    if (onClosed) onClosed({true, submittedStars});
}

}  // namespace engine
