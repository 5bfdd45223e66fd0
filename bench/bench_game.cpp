// The game as a player meets it: the process started to the title screen's first rendered frame
// (the binary, headless, writing that frame), and the start without drawing for comparison.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void runOrFail(benchmark::State& state, const std::string& command) {
    if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
}

std::string binary() { return std::string(TIBBLE_BINARY_DIR) + "/app/tibble"; }

std::string dataDir() {
    auto dir = std::filesystem::temp_directory_path() / "tibble-bench-game";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_ProcessStartToFirstTitleFrame(benchmark::State& state) {
    const std::string out = dataDir() + "/title.png";
    for (auto _ : state)
        runOrFail(state, binary() + " --screenshot " + out + " --frames 1 --data-dir " + dataDir() + " --log /dev/null");
}
BENCHMARK(BM_ProcessStartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProcessStartToFirstFrameWithoutDrawing(benchmark::State& state) {
    for (auto _ : state)
        runOrFail(state, binary() + " --headless --frames 1 --data-dir " + dataDir() + " --log /dev/null");
}
BENCHMARK(BM_ProcessStartToFirstFrameWithoutDrawing)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
