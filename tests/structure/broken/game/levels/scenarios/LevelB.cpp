// Breaks: a level includes another level (its own header and a helper are fine).
#include "game/levels/scenarios/LevelA.h"
#include "game/levels/scenarios/LevelB.h"
#include "game/levels/scenarios/Helper.h"
