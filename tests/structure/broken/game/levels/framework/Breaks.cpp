// Breaks: game/levels includes game/core.
#include "game/core/Catalogue.h"
