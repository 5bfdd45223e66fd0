// The game's real window, on a virtual X display of the test's own: the showcase scene opens in a
// 1280 x 720 window, draws, takes a tap on a button, screenshots the window through its script and
// ends by itself after its frame limit. Without Xvfb the test is skipped, never left hanging: every
// wait is bounded and the display server is killed when the test ends.

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A child process started without a shell: argv as given, environment = ours with `overrides`,
// output into `outputFile`. Returns -1 when it could not be started.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& overrides,
            const std::string& outputFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        bool replaced = false;
        for (const auto& o : overrides) replaced = replaced || entry.substr(0, entry.find('=')) == o.substr(0, o.find('='));
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Waits for a child at most `limit`; its exit code, or nullopt when it had to be killed.
std::optional<int> waitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An Xvfb server on a display number nobody uses, stopped when the value goes.
class VirtualDisplay {
public:
    // Starts the server and waits (bounded) for its socket; an empty result says why it could not.
    static std::unique_ptr<VirtualDisplay> start(const fs::path& logFile, std::string& whyNot) {
        for (int number = 90 + ::getpid() % 50, tries = 0; tries < 8; ++number, ++tries) {
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
            const std::string display = ":" + std::to_string(number);
            pid_t pid = spawn({"Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, logFile);
            if (pid < 0) {
                whyNot = "Xvfb cannot be started (is the xvfb package installed?)";
                return nullptr;
            }
            auto server = std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, display));
            for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
                if (fs::exists(socket)) return server;
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid) {  // it gave up (the number was taken meanwhile)
                    server->pid_ = -1;
                    break;
                }
                std::this_thread::sleep_for(20ms);
            }
            whyNot = "Xvfb did not open " + display + ": " + readFile(logFile);
        }
        if (whyNot.empty()) whyNot = "no free display number for Xvfb";
        return nullptr;
    }

    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (!waitFor(pid_, 5s)) ADD_FAILURE() << "Xvfb " << display_ << " had to be killed";
    }

    [[nodiscard]] const std::string& display() const { return display_; }

private:
    VirtualDisplay(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
    pid_t pid_;
    std::string display_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tibble-window-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string whyNot;
        display_ = VirtualDisplay::start(dir_ / "xvfb.txt", whyNot);
        if (!display_) GTEST_SKIP() << "no virtual display for the window test: " << whyNot;
    }
    void TearDown() override {
        display_.reset();
        fs::remove_all(dir_);
    }

    // Runs the binary in a window on the virtual display; its exit code, or nullopt when it had to
    // be killed because it did not end by itself.
    std::optional<int> runWindow(const std::vector<std::string>& args) {
        std::vector<std::string> all{TIBBLE_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        // The desktop's GL driver and D-Bus keep a few hundred bytes to the end of the process; they
        // are not ours, and the leak checker would turn them into a failed exit.
        pid_t pid = spawn(all, {"DISPLAY=" + display_->display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                          (dir_ / "output.txt").string());
        if (pid < 0) return std::nullopt;
        return waitFor(pid, 120s);
    }

    fs::path dir_;
    std::unique_ptr<VirtualDisplay> display_;
};

TEST_F(WindowTest, TheShowcaseWindowDrawsReactsToATapAndEndsByItself) {
    const fs::path shot = dir_ / "window.png";
    std::ofstream(dir_ / "tap.txt") << "# Tibble turns happy, sparkles fly, then the window is photographed\n"
                                       "wait 30\n"
                                       "tap-bound showcaseToggleCat\n"
                                       "wait 20\n"
                                       "tap-bound showcaseBurst\n"
                                       "wait 10\n"
                                    << "screenshot " << shot.string() << "\n";
    const std::optional<int> exit =
        runWindow({"--scene", "scenes/showcase.json", "--window", "1280x720", "--frames", "150", "--script",
                   (dir_ / "tap.txt").string(), "--log", (dir_ / "log.txt").string(), "--data-dir",
                   (dir_ / "data").string()});
    const std::string output = readFile(dir_ / "output.txt");
    const std::string log = readFile(dir_ / "log.txt");
    ASSERT_TRUE(exit.has_value()) << "the window run did not end by itself within two minutes\n" << log << output;
    EXPECT_EQ(*exit, 0) << log << output;

    EXPECT_NE(log.find("PLATFORM: window 1280x720 opened"), std::string::npos) << log;
    EXPECT_NE(log.find("SHOWCASE: Tibble plays happy"), std::string::npos) << "the tap on the Tibble button\n" << log;
    EXPECT_NE(log.find("SHOWCASE: burst of "), std::string::npos) << "the tap on the sparkles button\n" << log;
    EXPECT_NE(log.find("RENDER: frame written to " + shot.string()), std::string::npos) << log;

    engine::Image image;
    ASSERT_TRUE(engine::loadImage(shot.string(), image)) << log;
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    // The window drew the showcase: many colours (pictures, texts, the cat), the camera's cream
    // background in the top corner and the panel's white-cream inside the interface panel.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 7)
        colours.insert(uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "a window of few colours did not draw the scene";
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(pixel(5, 5), 0xf3ebddu) << "the camera's background";
    EXPECT_EQ(pixel(1240, 660), 0xfffaf2u) << "inside the interface panel";
}

}  // namespace
