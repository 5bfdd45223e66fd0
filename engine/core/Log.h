#pragma once
// The engine log: one line per message, safe to write from any thread.
//
// Lines go to every registered sink; with no sink registered they go to stderr. Engine diagnostics
// are prefixed by their module ("AUDIO: device opened"); the game writes its own plain lines.

#include <functional>
#include <vector>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

class Log {
public:
    // Writes one line (without a trailing newline) to every sink.
    static void write(std::string_view line);

    // Adds a sink and returns its id; lines from then on reach it.
    static int addSink(LogSink sink);
    // Removes a sink added before; unknown ids are ignored.
    static void removeSink(int id);

    // Sends the log to a file (appending); "-" means stderr. Returns false when the file cannot be opened.
    [[nodiscard]] static bool toFile(const std::string& path);
};

// Concatenates its arguments as an ostream would and writes the result as one line.
template <class... Parts>
void log(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    Log::write(line.str());
}

// Keeps every line written while it lives; tests read what a run logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::string> lines() const;
    [[nodiscard]] bool contains(std::string_view text) const;  // some line contains text
    [[nodiscard]] int count(std::string_view line) const;      // lines equal to line
    void clear();

private:
    struct State;
    State* state_;
    int sinkId_;
};

}  // namespace engine
