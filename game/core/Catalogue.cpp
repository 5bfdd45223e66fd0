/*
 * Holds the built-in play order and goal texts, and turns a place in the order into a scenario
 * number and that number into a resource path. Order indices count from 0 and are distinct from
 * scenario numbers: index 1 is scenario 139. The two tables are separate literals, so a number
 * added to the order needs its own goal text.
 */
#include "game/core/Catalogue.h"

namespace game {

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// callers share the one list.
const std::vector<int>& defaultPlayOrder() {
    static const std::vector<int> order{1,  139, 54, 45, 7,  35, 9,  10, 101, 30, 12, 64, 42, 13, 34, 102,
                                        4,  11,  19, 15, 20, 47, 24, 33, 25,  63, 22, 43, 8,  17, 16, 57,
                                        32, 53,  65, 50, 55, 52, 77, 91, 201, 90, 79, 95, 96, 88, 78, 5};
    return order;
}

// The map sorts by scenario number, so the order of the lines has no effect; they follow the play
// order for reading. Scenarios 1, 7, 42 and 11 have the same sentence and so share one translation
// term; rewording one of them gives it a different term.
const std::map<int, std::string>& defaultGoalTexts() {
    static const std::map<int, std::string> texts{
        {1, "Help Tibble get the sausage."},
        {139, "Which bag is heavier?"},
        {54, "Help Tibble hide the cheese."},
        {45, "Solve the puzzle."},
        {7, "Help Tibble get the sausage."},
        {35, "Help Tibble sleep peacefully."},
        {9, "What is Tibble's birthday?"},
        {10, "Stop the mice!"},
        {101, "Awake Tibble."},
        {30, "Make a lovely cake for Tibble!"},
        {12, "Give Tibble exactly one liter of milk."},
        {64, "Which of the cups will fill up the fastest?"},
        {42, "Help Tibble get the sausage."},
        {13, "Get all sausages!"},
        {34, "Help Tibble escape."},
        {102, "Make the food appear!"},
        {4, "Find Tibble!"},
        {11, "Help Tibble get the sausage."},
        {19, "Start the train."},
        {15, "Find the youngest cat."},
        {20, "Help Tibble win."},
        {47, "Make all OBJ pressed down."},
        {24, "Get rid of the sound."},
        {33, "Entertain Tibble!"},
        {25, "Find the cat."},
        {63, "Make temperature higher."},
        {22, "Free Tibble!"},
        {43, "Open the box."},
        {8, "Increase cats by three."},
        {17, "Light up the Christmas tree!"},
        {16, "Help Tibble drink the milk."},
        {57, "Start the train."},
        {32, "Find the sausage."},
        {53, "Open the treasure chest."},
        {65, "Make Tibble happy!"},
        {50, "Find all objects."},
        {55, "Find all of the creatures!"},
        {52, "Select two of the same snowflakes."},
        {77, "Turn on all of the lamps."},
        {91, "Give the mouse the broccoli."},
        {201, "Open the safe!"},
        {90, "Help Tibble scare the mice!"},
        {79, "Help Tibble get in the mirror."},
        {95, "Remove two sticks to make four squares without left overs."},
        {96, "Make the game fair!"},
        {88, "Help Tibble catch the mouse."},
        {78, "Entertain Tibble!"},
        {5, "Catch the mouse."},
        {29, "Awake Tibble."},
    };
    return texts;
}

// With the default order, 0 gives 1, 47 gives 5, and both -1 and 48 give -1. Test for -1 before
// building a path, as scenarioTemplatePath would turn it into "Scenarios/Scenario-1".
int scenarioAt(const std::vector<int>& playOrder, int orderIndex) {
    if (orderIndex < 0 || static_cast<size_t>(orderIndex) >= playOrder.size()) return -1;
    return playOrder[static_cast<size_t>(orderIndex)];
}

// The number is written without padding, so 5 gives "Scenarios/Scenario5". Whether such a resource
// exists is not checked.
std::string scenarioTemplatePath(int scenarioNumber) {
    return "Scenarios/Scenario" + std::to_string(scenarioNumber);
}

}  // namespace game
