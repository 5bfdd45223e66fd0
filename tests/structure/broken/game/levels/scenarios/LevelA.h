// A level.
#include "game/levels/framework/ScenarioMain.h"
