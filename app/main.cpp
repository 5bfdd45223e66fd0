#include "engine/core/Log.h"

int main() {
    engine::log("tibble: placeholder");
    return 0;
}
