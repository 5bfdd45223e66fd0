// Breaks: the runtime includes a backend.
#include "engine/platform/sdl/SdlPlatform.h"
