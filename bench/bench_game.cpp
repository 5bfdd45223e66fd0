// The game as a player meets it: the process started to its first frame, beside a bare `--help` of
// the same binary in the same run (what the loader and the C++ runtime cost before `main` does
// anything). Every run also reports the process's peak resident memory ("peak_MiB", the kernel's
// high-water mark of the child, read with wait4), so the memory budgets of the title, a level and a
// window run are measured with the same command lines, and the processor time the child used per run
// ("cpu_ms", user and system, all its threads), which a loaded machine disturbs far less than the
// wall clock.
//
//   help        tibble --help
//   headless    the title's first frame, not drawn
//   drawn       the title's first frame drawn and written as a PNG
//   level       a level (the first of the play order) loaded and run for 30 frames, headless
//   window      the title's first frame in a real window (needs a display: run under xvfb-run)
//   window run  two seconds of the title, and of a level, in a window: the memory of play; and five
//               seconds of the title for a returning player (every level open: the daily bonus asks
//               the server's time, every level is prepared)

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string binary() {
    return std::string(TIBBLE_BINARY_DIR) + "/app/tibble";
}

std::string dataDir() {
    auto dir = std::filesystem::temp_directory_path() / "tibble-bench-game";
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct Usage {
    long peakKiB = 0;   // the child's peak resident set
    double cpuMs = 0.0; // user and system time of all its threads
};

// Runs the game with these arguments (output discarded); false when it could not run or failed.
bool run(const std::vector<std::string>& args, Usage& used) {
    std::vector<std::string> all{binary()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return false;
    used.peakKiB = usage.ru_maxrss;
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    used.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
    long worst = 0;
    double cpuMs = 0.0;
    for (auto _ : state) {
        Usage used;
        if (!run(args, used)) {
            state.SkipWithError("the game did not run to the end (no display for a window run?)");
            return;
        }
        worst = std::max(worst, used.peakKiB);
        cpuMs += used.cpuMs;
    }
    state.counters["peak_MiB"] = static_cast<double>(worst) / 1024.0;
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}

std::vector<std::string> common() {
    return {"--data-dir", dataDir(), "--log", "/dev/null"};
}

std::vector<std::string> with(std::vector<std::string> args) {
    for (std::string& a : common())
        args.push_back(std::move(a));
    return args;
}

void BM_Help(benchmark::State& state) {
    measure(state, {"--help"});
}
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstTitleFrameHeadless(benchmark::State& state) {
    measure(state, with({"--headless", "--frames", "1"}));
}
BENCHMARK(BM_StartToFirstTitleFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstTitleFrameDrawnToPng(benchmark::State& state) {
    measure(state, with({"--screenshot", dataDir() + "/title.png", "--frames", "1"}));
}
BENCHMARK(BM_StartToFirstTitleFrameDrawnToPng)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LevelRunHeadless(benchmark::State& state) {
    measure(state, with({"--headless", "--scenario", "1", "--frames", "30"}));
}
BENCHMARK(BM_LevelRunHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

// Window runs need a display; false (the benchmark skipped) without one.
bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run for the window figures");
    return false;
}

void BM_StartToFirstTitleFrameInWindow(benchmark::State& state) {
    if (haveDisplay(state)) measure(state, with({"--frames", "1"}));
}
BENCHMARK(BM_StartToFirstTitleFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// The window's memory after its first frame: the music is made on a worker from the second frame
// on, glyphs fill their cache and the next level is prepared; 120 frames are two seconds of play.
void BM_WindowRunTitle120Frames(benchmark::State& state) {
    if (haveDisplay(state)) measure(state, with({"--frames", "120"}));
}
BENCHMARK(BM_WindowRunTitle120Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowRunLevel120Frames(benchmark::State& state) {
    if (haveDisplay(state)) measure(state, with({"--scenario", "1", "--frames", "120"}));
}
BENCHMARK(BM_WindowRunLevel120Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// A returning player's save: every level open. Made once per run with the game and the sqlite3 tool
// (installed with the build's dependencies); empty when either fails.
std::string returningPlayerDir() {
    static const std::string dir = [] {
        const auto path = std::filesystem::temp_directory_path() / "tibble-bench-game-returning";
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        Usage used;
        if (!run({"--headless", "--frames", "1", "--data-dir", path.string(), "--log", "/dev/null"}, used))
            return std::string();
        const std::string seed = "sqlite3 '" + (path / "save.db").string() +
                                 "' \"insert or replace into kv values('progressIndex', 48)\"";
        return std::system(seed.c_str()) == 0 ? path.string() : std::string();
    }();
    return dir;
}

void BM_WindowRunReturningPlayer300Frames(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    const std::string dir = returningPlayerDir();
    if (dir.empty()) {
        state.SkipWithError("no returning player's save (is the sqlite3 tool installed?)");
        return;
    }
    measure(state, {"--frames", "300", "--data-dir", dir, "--log", "/dev/null"});
}
BENCHMARK(BM_WindowRunReturningPlayer300Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
