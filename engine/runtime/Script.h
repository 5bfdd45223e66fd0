#pragma once
// Scripted input for headless runs: a text file of touch commands, one per line, that a test or a
// tester writes to play the game from outside. Coordinates are world units.
//
//   wait FRAMES                  nothing for a number of frames
//   wait-seconds SECONDS         nothing for a time
//   down X Y | move X Y | up     raw finger events, one frame each
//   tap X Y                      press and release
//   drag X1 Y1 X2 Y2 FRAMES      press, move over FRAMES frames, release
//   hold X Y SECONDS             press, keep still, release
//   tap-name NAME                tap the active object of that name (centre of its collider's bounds,
//   hold-name NAME SECONDS         or its position when it has none)
//   drag-name NAME1 NAME2 FRAMES drag from one named object to another
//   drag-by NAME DX DY FRAMES    drag a named object by an offset
//   tap-bound OPERATION          tap the active interface button whose click calls OPERATION
//   back                         the back key (Escape, a phone's back button), one frame
//   screenshot FILE              render the current frame to a PNG
//   seed S                       seed the random generator now (takes no frame): a run through the
//                                  game states the seed a level that starts at random was solved for
// A NAME with spaces is written in double quotes; '#' starts a comment. Errors name their line.
// A script written for a level that starts at random opens with the line `# seed: S`: the seed of
// the generator that the level's starting state was drawn with (a QA start draws it from there).

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind { Wait, WaitSeconds, Down, Move, Up, Tap, Drag, Hold, TapName, HoldName, DragName, DragBy, TapBound, Back, Screenshot, Seed };
    Kind kind;
    int line = 0;
    Vec2 a, b;                 // points (world) or an offset (drag-by)
    float amount = 0;          // frames or seconds
    std::string name, other;   // object names, an operation, a file
    uint64_t seed = 0;         // seed
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
    std::optional<uint64_t> seed;  // from a first line `# seed: S`
};

// The seed named by a first line `# seed: S` of a script's text, if it has one.
[[nodiscard]] std::optional<uint64_t> scriptSeed(const std::string& text);

// Parses a script; on error returns false with "FILE:LINE: what is wrong".
[[nodiscard]] bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error);

// What the player needs from the running game.
class ScriptWorld {
public:
    virtual ~ScriptWorld() = default;
    // Screen pixels (origin bottom left) of a world point, through the main camera.
    [[nodiscard]] virtual std::optional<Vec2> worldToScreen(Vec2 world) const = 0;
    // Screen point of the active object with this name, as the commands above describe.
    [[nodiscard]] virtual std::optional<Vec2> screenPointOfObject(const std::string& name) const = 0;
    // World point of the active object with this name.
    [[nodiscard]] virtual std::optional<Vec2> worldPointOfObject(const std::string& name) const = 0;
    // Screen point of the active button bound to this operation.
    [[nodiscard]] virtual std::optional<Vec2> screenPointOfBinding(const std::string& operation) const = 0;
    // Raw finger events in screen pixels.
    virtual void pointerDown(Vec2 screen) = 0;
    virtual void pointerMove(Vec2 screen) = 0;
    virtual void pointerUp(Vec2 screen) = 0;
    virtual void backKey() = 0;
    virtual bool screenshot(const std::string& file) = 0;
    virtual void seedRandom(uint64_t seed) = 0;
};

// Plays a script one frame at a time: call step() once per frame, before the frame's input is read.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, float frameSeconds);

    // Sends this frame's events. Returns false once the script is over (or failed).
    bool step(ScriptWorld& world);
    [[nodiscard]] bool finished() const { return index_ >= script_.commands.size(); }
    // "FILE:LINE: what went wrong" when a command could not be carried out; the script stops there.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool fail(const ScriptCommand& c, const std::string& what);
    int framesOf(float seconds) const;

    Script script_;
    float frameSeconds_;
    size_t index_ = 0;
    int progress_ = 0;  // frames spent on the current command
    Vec2 from_, to_;    // resolved screen points of the current command
    int length_ = 0;    // frames the current command lasts
    std::string error_;
};

}  // namespace engine
