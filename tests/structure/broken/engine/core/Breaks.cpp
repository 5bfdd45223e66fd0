// Breaks: the engine includes the game.
#include "game/core/GameManager.h"
