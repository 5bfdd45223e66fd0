/*
 * Moves whole liters between two containers without changing their sum.
 */
#include "game/levels/scenarios/BoxMilk.h"

#include <algorithm>

namespace game {

void actionFromTo(BoxMilk& from, BoxMilk& to) {
    if (to.isFull() || from.isEmpty()) return;
    // Pouring 8 liters into an empty container of 5 moves min(8, 5 - 0) = 5 and leaves 3.
    const int amount = std::min(from.currentValue, to.maxValue - to.currentValue);
    from.currentValue -= amount;
    to.currentValue += amount;
}

} // namespace game
