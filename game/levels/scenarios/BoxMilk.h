#pragma once
// BoxMilk: the milk of one container in scenario 12, in whole liters. Pouring moves as much as the
// source holds and the destination has room for, so the three containers always hold 8 liters.

namespace game {

struct BoxMilk {
    int maxValue = 0;     // capacity in liters
    int currentValue = 0; // liters held, 0 to maxValue

    BoxMilk(int capacity, int amount) : maxValue(capacity), currentValue(amount) {}

    [[nodiscard]] bool isFull() const { return currentValue >= maxValue; }
    [[nodiscard]] bool isEmpty() const { return currentValue <= 0; }
};

// Pours from one container into another; nothing moves from an empty one or into a full one.
void actionFromTo(BoxMilk& from, BoxMilk& to);

} // namespace game
