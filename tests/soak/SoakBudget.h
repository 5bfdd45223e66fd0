#pragma once
// How long the soak tests run: a short run in the test suite, a long one under `make soak`, which
// sets TIBBLE_SOAK_TOUCHES and TIBBLE_SOAK_KILLS.

#include <cstdlib>
#include <string>

namespace soak {

inline int budget(const char* variable, int shortRun) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return shortRun;
    const int parsed = std::atoi(value);
    return parsed > 0 ? parsed : shortRun;
}

} // namespace soak
