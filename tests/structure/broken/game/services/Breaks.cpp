// Breaks: game/services includes game/core.
#include "game/core/GameManager.h"
