/*
 * Turns the argument list into a filled-in options struct in one left-to-right pass, and holds the
 * help text for those options. Names are matched by exact spelling: flags set a bool, other
 * options take the argument after them, and whole numbers go through one range-checked conversion.
 * The first mistake ends the pass with a message and leaves earlier options stored, so the result
 * is meaningful only after a true return. Rules that span several options are tested after the
 * pass, which makes them independent of the order on the command line.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Accepts text only when all of it is a decimal number from min to max, both included; "12ab"
// stops short of the end and is refused. out is written on success alone.
bool toInt(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it, so a value left by an earlier
    // call would look like a failure here.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

// Nothing ties this text to the option chain in parseCommandLine: a new option has to be added in
// both places.
const char* usageText() {
    return "usage: tibble [options]\n"
           "  --headless               run without a window (fixed frame time, no sound device)\n"
           "  --frames N               stop after N frames (headless; default: until the script ends)\n"
           "  --script FILE            play scripted touches (see docs/scripts.md)\n"
           "  --data-dir DIR           where the save and analytics live (default ~/.local/share/tibble)\n"
           "  --seed S                 seed of the random generator\n"
           "  --log FILE               write the log to FILE ('-' for stderr)\n"
           "  --screenshot FILE        render a frame to a PNG file and exit\n"
           "  --scenario N             start with scenario N loaded, on a throw-away store\n"
           "  --language NAME          start in a language (English, Russian, Spanish, Portuguese, French,\n"
           "                           German, Indonesian) on a throw-away store\n"
           "  --window WxH             window size (default 1280x720)\n"
           "  --setting NAME=VALUE     override a setting of content/settings.json (repeatable)\n"
           "  --content DIR            the content folder (default: next to the binary)\n"
           "  --scene FILE             start another scene of the content (scenes/gallery.json)\n"
           "  --debug-draw             show what the touch sees: colliders, names, drag bounds, the rules'\n"
           "                           lines, the interface's touch areas (F1 in the window)\n"
           "  --watch                  with --scenario: reload the level when its template file changes\n"
           "  --contact-sheet FILE     render every level at its start into one PNG grid and exit\n"
           "  --check-content          load every template and the scene; exit 1 on the first error\n"
           "  --help                   this text\n";
}

// An option given twice keeps its last value, except --setting, which collects every assignment in
// order.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i onto it, so that the loop does not read
        // it again as an option. Its look is not examined: in "--log --headless" the log file is
        // named "--headless".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--check-content") {
            out.checkContent = true;
        } else if (a == "--debug-draw") {
            out.debugDraw = true;
        } else if (a == "--watch") {
            out.watch = true;
        } else if (a == "--contact-sheet") {
            if (!value(v)) return false;
            out.contactSheet = v;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // The comma expression stores the message and then returns false; the checks below use
            // the same form. The upper bound keeps the cast to int from losing digits.
            if (!toInt(v, 1, 100'000'000, n)) return error = "--frames takes a whole number above 0", false;
            out.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The bound is the signed maximum although the field is unsigned, because toInt works
            // in long long.
            if (!toInt(v, 0, INT64_MAX, n)) return error = "--seed takes a whole number of 0 or more", false;
            out.seed = static_cast<unsigned long long>(n);
        } else if (a == "--scenario") {
            if (!value(v)) return false;
            if (!toInt(v, 0, 100000, n)) return error = "--scenario takes a scenario number", false;
            out.scenario = static_cast<int>(n);
        } else if (a == "--window") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // "1280x720" splits at index 4 into "1280" and "720". A missing side gives empty text
            // and a second x stays in the height part, so toInt refuses both.
            if (x == std::string::npos || !toInt(v.substr(0, x), 160, 16384, w) || !toInt(v.substr(x + 1), 90, 16384, h))
                return error = "--window takes WIDTHxHEIGHT, e.g. 1280x720", false;
            out.windowWidth = static_cast<int>(w);
            out.windowHeight = static_cast<int>(h);
        } else if (a == "--setting") {
            if (!value(v)) return false;
            // The search comes first because it also catches an empty value, on which front()
            // would be undefined. "=5" is refused for its missing name, while "name=" passes.
            if (v.find('=') == std::string::npos || v.front() == '=')
                return error = "--setting takes NAME=VALUE", false;
            out.settings.push_back(v);
        } else if (a == "--script") {
            if (!value(v)) return false;
            out.script = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (a == "--log") {
            if (!value(v)) return false;
            out.logFile = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = v;
        } else if (a == "--language") {
            if (!value(v)) return false;
            out.language = v;
        } else if (a == "--content") {
            if (!value(v)) return false;
            out.contentDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            out.sceneFile = v;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Tests whether a scenario was given, not its number, so scenario 0 counts. GameRun::init
    // dereferences the scenario when watch is set and relies on this.
    if (out.watch && !out.scenario) return error = "--watch needs --scenario N (the level to watch)", false;
    // GameRun::beforeFrame returns from its sheet branch before it reaches the screenshot and the
    // script, so neither would run beside a sheet.
    if (out.contactSheet && (out.scenario || out.screenshot || out.script))
        return error = "--contact-sheet takes every level itself: leave out --scenario, --screenshot and --script",
               false;
    return true;
}
