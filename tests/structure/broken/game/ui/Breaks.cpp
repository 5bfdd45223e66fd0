// Breaks: the game includes a backend.
#include "engine/testing/Harness.h"
