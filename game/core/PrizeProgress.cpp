/*
 * Shows the prize at the stored title index and hides none, so a caller completing a title must
 * store the new index before calling UpdtaeTitle.
 */
#include "game/core/PrizeProgress.h"

#include "game/shared/Player.h"
#include "game/shared/Screens.h"

namespace game {

void PrizeProgress::UpdtaeTitle() {
    const int title = Player(scene()).getTitle();
    if (title >= 0 && static_cast<size_t>(title) < prizes.size())
        setShown(prizes[static_cast<size_t>(title)], true);
}

void PrizeProgress::reflect(engine::Reflect<PrizeProgress>& r) {
    r.field("prizes", &PrizeProgress::prizes);
    r.operation("UpdtaeTitle", &PrizeProgress::UpdtaeTitle);
}

}  // namespace game
