/*
 * Fans each line out to a map of sinks under one mutex, falling back to stderr when the map is
 * empty. The log file is itself a sink, whose id is remembered so that a later call can replace
 * it. A capture registers one more sink and gathers lines under a mutex of its own, so they can be
 * read while other threads write.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Sinks {
    std::mutex mutex;
    std::map<int, LogSink> sinks;
    int nextId = 1;
    std::unique_ptr<std::ofstream> file;
    // Ids start at 1, which leaves 0 to mean that no file sink is set.
    int fileSink = 0;
};

Sinks& sinks() {
    static Sinks instance;
    return instance;
}

}  // namespace

void Log::write(std::string_view line) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    if (s.sinks.empty()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    // Sinks run with the mutex held, and it is not recursive: a sink must not log, nor add or
    // remove sinks.
    for (auto& [id, sink] : s.sinks) sink(line);
}

int Log::addSink(LogSink sink) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

bool Log::toFile(const std::string& path) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    // The old sink goes before its stream does, since it holds a bare pointer to it. If the new
    // file then fails to open, the log is left with no file sink.
    if (s.fileSink) {
        s.sinks.erase(s.fileSink);
        s.fileSink = 0;
    }
    if (path == "-") {
        s.file.reset();
        s.fileSink = s.nextId++;
        s.sinks.emplace(s.fileSink, [](std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        return true;
    }
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    s.file = std::move(file);
    s.fileSink = s.nextId++;
    std::ofstream* out = s.file.get();
    s.sinks.emplace(s.fileSink, [out](std::string_view line) {
        *out << line << '\n';
        out->flush();  // a killed process still leaves every line written
    });
    return true;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(new State) {
    State* state = state_;
    sinkId_ = Log::addSink([state](std::string_view line) {
        std::lock_guard lock(state->mutex);
        state->lines.emplace_back(line);
    });
}

LogCapture::~LogCapture() {
    // Unregistering comes first: it waits for a write in progress, after which no sink can reach
    // the state being freed.
    Log::removeSink(sinkId_);
    delete state_;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& l : state_->lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(std::string_view line) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (const auto& l : state_->lines)
        if (l == line) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
