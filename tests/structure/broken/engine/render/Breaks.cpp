// Breaks: an engine module below the runtime includes the runtime.
#include "engine/runtime/Engine.h"
