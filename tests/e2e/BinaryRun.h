#pragma once
// Runs the tibble binary as a user would, capturing what it prints and how it ends.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The whole of a file the binary wrote (its log, its save); empty when it is missing.
inline std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `env` is prefixed to the command (e.g. "env -u DISPLAY"); the arguments are quoted.
inline RunResult runBinary(const std::string& env, const std::vector<std::string>& args) {
    std::string command = env + " " + quote(TIBBLE_BINARY);
    for (const auto& a : args) command += " " + quote(a);
    command += " 2>&1";
    RunResult run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh folder under the temp directory, removed when the value goes.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("tibble-e2e-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

}  // namespace e2e

#include <csignal>
#include <chrono>
#include <thread>

namespace e2e {

// Starts the binary with its output going to `logFile`; returns its process id (or -1).
inline pid_t spawnBinary(const std::vector<std::string>& args, const std::string& logFile) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::vector<std::string> all{TIBBLE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (FILE* out = std::freopen(logFile.c_str(), "w", stdout)) (void)out;
    ::dup2(::fileno(stdout), ::fileno(stderr));
    ::execv(TIBBLE_BINARY, argv.data());
    ::_exit(127);
}

// Kills the process with SIGKILL after `delay` unless it ended before; true when it was killed.
inline bool killAfter(pid_t pid, std::chrono::milliseconds delay) {
    auto until = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return true;
}

}  // namespace e2e
