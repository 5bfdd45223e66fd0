/*
 * Turns script text into a list of checked commands, then plays that list into a ScriptWorld frame
 * by frame. One table says how many values each command takes and which are numbers, and the
 * parser follows it. The player keeps a cursor, made of the command and the frames spent on it;
 * screen points are resolved on a command's first frame and reused until it ends. A failure in
 * playback moves the cursor past the last command, the same state as a normal end.
 */
#include "engine/runtime/Script.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <sstream>

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

// Splits a line into words; double quotes group words with spaces.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        // Tested only where a word would begin, so the '#' in a#b or between quotes stays part of
        // the word.
        if (ch == '#') break;
        if (std::isspace(static_cast<unsigned char>(ch))) {
            ++i;
            continue;
        }
        std::string word;
        if (ch == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// strtof stops at the first character it cannot use, so its end pointer must reach the end of the
// word: 12 passes, 12px does not. It also reads inf and nan and turns an overflow into infinity,
// which isfinite refuses.
bool number(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

struct Shape {
    const char* name;
    Kind kind;
    const char* args;  // n: number, s: name, f: file/operation
};

// The args string has one letter per value, in written order; n is parsed as a number, any other
// letter keeps the word as text. The letters must agree with the switch in parseScript, which
// picks values by position.
const Shape kShapes[] = {
    {"wait", Kind::Wait, "n"},
    {"wait-seconds", Kind::WaitSeconds, "n"},
    {"down", Kind::Down, "nn"},
    {"move", Kind::Move, "nn"},
    {"up", Kind::Up, ""},
    {"tap", Kind::Tap, "nn"},
    {"drag", Kind::Drag, "nnnnn"},
    {"hold", Kind::Hold, "nnn"},
    {"tap-name", Kind::TapName, "s"},
    {"hold-name", Kind::HoldName, "sn"},
    {"drag-name", Kind::DragName, "ssn"},
    {"drag-by", Kind::DragBy, "snnn"},
    {"tap-bound", Kind::TapBound, "s"},
    {"back", Kind::Back, ""},
    {"screenshot", Kind::Screenshot, "s"},
    {"seed", Kind::Seed, "s"},
};

}  // namespace

// A missing or malformed seed gives nullopt, not an error; parseScript skips a '#' line either
// way.
std::optional<uint64_t> scriptSeed(const std::string& text) {
    static constexpr std::string_view kPrefix = "# seed:";
    const std::string_view first = std::string_view(text).substr(0, text.find('\n'));
    if (first.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    std::string_view digits = first.substr(kPrefix.size());
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
    uint64_t seed = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    // from_chars takes no sign and reports overflow, so -1 and a number past 64 bits are refused;
    // the end test refuses 42x.
    if (digits.empty() || problem != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return seed;
}

// On failure, out keeps the commands read before the bad line, so use it only after true.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
    out.file = file;
    out.commands.clear();
    out.seed = scriptSeed(text);
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<std::string> words;
    while (std::getline(in, line)) {
        ++lineNo;
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNo) + ": " + what;
            return false;
        };
        std::string splitError;
        if (!splitWords(line, words, splitError)) return fail(splitError);
        if (words.empty()) continue;
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (words[0] == s.name) shape = &s;
        if (!shape) return fail("unknown command '" + words[0] + "'");
        std::string_view args(shape->args);
        if (words.size() - 1 != args.size())
            return fail("'" + words[0] + "' takes " + std::to_string(args.size()) + " values, not " +
                        std::to_string(words.size() - 1));
        ScriptCommand c{shape->kind, lineNo};
        std::vector<float> numbers;
        std::vector<std::string> names;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& w = words[i + 1];
            if (args[i] == 'n') {
                float v;
                if (!number(w, v)) return fail("'" + w + "' is not a number");
                numbers.push_back(v);
            } else {
                names.push_back(w);
            }
        }
        // Numbers and names are counted apart: in drag-by box 1 2 10 the name is names[0], the
        // offset n(0) and n(1), the frames n(2).
        auto n = [&](size_t i) { return numbers.at(i); };
        switch (c.kind) {
            case Kind::Wait:
            case Kind::WaitSeconds: c.amount = n(0); break;
            case Kind::Down:
            case Kind::Move:
            case Kind::Tap: c.a = {n(0), n(1)}; break;
            case Kind::Up:
            case Kind::Back: break;
            case Kind::Drag: c.a = {n(0), n(1)}, c.b = {n(2), n(3)}, c.amount = n(4); break;
            case Kind::Hold: c.a = {n(0), n(1)}, c.amount = n(2); break;
            case Kind::TapName:
            case Kind::TapBound:
            case Kind::Screenshot: c.name = names[0]; break;
            case Kind::HoldName: c.name = names[0], c.amount = n(0); break;
            case Kind::DragName: c.name = names[0], c.other = names[1], c.amount = n(0); break;
            case Kind::DragBy: c.name = names[0], c.b = {n(0), n(1)}, c.amount = n(2); break;
            // The seed stays text until here because a float cannot hold every large whole number:
            // 16777217 would become 16777216.
            case Kind::Seed: {
                const std::string& word = names[0];
                const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), c.seed);
                if (problem != std::errc() || end != word.data() + word.size())
                    return fail("a seed must be a whole number of 0 or more");
                break;
            }
        }
        // These amounts become int frame counts in the player, so 2.5 is refused rather than cut
        // to 2.
        if ((c.kind == Kind::Wait || c.kind == Kind::Drag || c.kind == Kind::DragName || c.kind == Kind::DragBy) &&
            (c.amount < 0 || c.amount != std::floor(c.amount)))
            return fail("a number of frames must be a whole number of 0 or more");
        if ((c.kind == Kind::WaitSeconds || c.kind == Kind::Hold || c.kind == Kind::HoldName) && c.amount < 0)
            return fail("a time cannot be negative");
        out.commands.push_back(std::move(c));
    }
    return true;
}

ScriptPlayer::ScriptPlayer(Script script, float frameSeconds) : script_(std::move(script)), frameSeconds_(frameSeconds) {}

int ScriptPlayer::framesOf(float seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds / frameSeconds_)));
}

// Moving index_ to the end makes finished() true, so later steps send nothing. The commands
// themselves stay, so the reference c remains valid.
bool ScriptPlayer::fail(const ScriptCommand& c, const std::string& what) {
    error_ = script_.file + ":" + std::to_string(c.line) + ": " + what;
    index_ = script_.commands.size();
    return false;
}

// The last command's final events go out in the same call that returns false, so that frame still
// has to run for them to be read.
bool ScriptPlayer::step(ScriptWorld& world) {
    if (finished()) return false;
    const ScriptCommand& c = script_.commands[index_];
    if (c.kind == Kind::Seed) {
        // Takes no frame: the generator is seeded for what the next command does in this frame.
        world.seedRandom(c.seed);
        // Must move before the recursion, or the same seed would be met again without end.
        ++index_;
        return step(world);
    }

    if (progress_ == 0) {
        // Resolve the command's points when it begins, against the scene as it is now.
        auto screenOf = [&](Vec2 w) { return world.worldToScreen(w); };
        std::optional<Vec2> a, b;
        switch (c.kind) {
            case Kind::Wait: length_ = static_cast<int>(c.amount); break;
            case Kind::WaitSeconds: length_ = framesOf(c.amount); break;
            case Kind::Down:
            case Kind::Move:
            case Kind::Tap: a = screenOf(c.a), length_ = c.kind == Kind::Tap ? 2 : 1; break;
            // The finger lifts at the to_ left by the previous command; after a move and then a
            // wait, that is still the move's point.
            case Kind::Up: length_ = 1; a = to_; break;
            case Kind::Drag: a = screenOf(c.a), b = screenOf(c.b), length_ = static_cast<int>(c.amount) + 2; break;
            // The extra frame is the release: 25 frames of holding give length 26, with the press
            // at 0 and the release at 25.
            case Kind::Hold: a = screenOf(c.a), length_ = framesOf(c.amount) + 1; break;
            case Kind::TapName:
                a = world.screenPointOfObject(c.name), length_ = 2;
                if (!a) return fail(c, "no active object named '" + c.name + "'");
                break;
            case Kind::HoldName:
                a = world.screenPointOfObject(c.name), length_ = framesOf(c.amount) + 1;
                if (!a) return fail(c, "no active object named '" + c.name + "'");
                break;
            case Kind::DragName:
                a = world.screenPointOfObject(c.name), b = world.screenPointOfObject(c.other);
                if (!a) return fail(c, "no active object named '" + c.name + "'");
                if (!b) return fail(c, "no active object named '" + c.other + "'");
                length_ = static_cast<int>(c.amount) + 2;
                break;
            case Kind::DragBy: {
                a = world.screenPointOfObject(c.name);
                auto w = world.worldPointOfObject(c.name);
                if (!a || !w) return fail(c, "no active object named '" + c.name + "'");
                // The offset is in world units, so it is added before the projection to the
                // screen.
                b = screenOf(*w + c.b);
                length_ = static_cast<int>(c.amount) + 2;
                break;
            }
            case Kind::TapBound:
                a = world.screenPointOfBinding(c.name), length_ = 2;
                if (!a) return fail(c, "no active button calls '" + c.name + "'");
                break;
            case Kind::Back: length_ = 1; break;
            case Kind::Screenshot:
                length_ = 1;
                if (!world.screenshot(c.name)) return fail(c, "could not write the screenshot '" + c.name + "'");
                break;
            case Kind::Seed: break;  // handled above
        }
        bool needsA = c.kind != Kind::Wait && c.kind != Kind::WaitSeconds && c.kind != Kind::Screenshot &&
                     c.kind != Kind::Back;
        // Missing objects and buttons have already failed with their own message, so an empty
        // point here comes from worldToScreen.
        if (needsA && !a) return fail(c, "there is no camera to place the touch");
        if (a) from_ = *a;
        // Without a second point both ends coincide, which lets a later up find the finger through
        // to_.
        to_ = b ? *b : from_;
    }

    const int f = progress_;
    switch (c.kind) {
        case Kind::Down: world.pointerDown(from_); break;
        case Kind::Move: world.pointerMove(from_); break;
        case Kind::Up: world.pointerUp(from_); break;
        case Kind::Back: world.backKey(); break;
        case Kind::Tap:
        case Kind::TapName:
        case Kind::TapBound:
            if (f == 0) world.pointerDown(from_);
            else world.pointerUp(from_);
            break;
        case Kind::Hold:
        case Kind::HoldName:
            if (f == 0) world.pointerDown(from_);
            else if (f == length_ - 1) world.pointerUp(from_);
            break;
        case Kind::Drag:
        case Kind::DragName:
        case Kind::DragBy: {
            // A drag over 4 frames has length_ 6: press at f 0, moves at f 1 to 4 with t 0.25,
            // 0.5, 0.75 and 1, release at f 5. With 0 frames the release directly follows the
            // press and the division is not reached.
            int moves = length_ - 2;
            if (f == 0) {
                world.pointerDown(from_);
            } else if (f <= moves) {
                float t = static_cast<float>(f) / static_cast<float>(moves);
                world.pointerMove(from_ + (to_ - from_) * t);
            } else {
                world.pointerUp(to_);
            }
            break;
        }
        default: break;
    }
    if (++progress_ >= length_) {
        progress_ = 0;
        ++index_;
    }
    return !finished();
}

}  // namespace engine
