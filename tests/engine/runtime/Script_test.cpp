#include "engine/runtime/Script.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records the events a script sends, frame by frame, with the world as the screen (1 unit = 1 px).
struct RecordingWorld : ScriptWorld {
    std::vector<std::string> events;
    // Advanced by play(), not by the player. Every recorded event is stamped with the value it has
    // at that moment.
    int frame = 0;
    std::optional<Vec2> worldToScreen(Vec2 w) const override { return w; }
    // An empty result stands for an object that is not there, and it is what makes the player stop
    // with an error.
    std::optional<Vec2> screenPointOfObject(const std::string& name) const override {
        if (name == "bowl") return Vec2{10, 20};
        if (name == "the cat") return Vec2{-5, 0};
        return std::nullopt;
    }
    // May share the screen lookup because world and screen are the same here. "drag-by bowl 2 -4"
    // thus ends at 10 + 2, 20 - 4, which is 12,16.
    std::optional<Vec2> worldPointOfObject(const std::string& name) const override { return screenPointOfObject(name); }
    std::optional<Vec2> screenPointOfBinding(const std::string& op) const override {
        if (op == "OnpLayClicked") return Vec2{100, 50};
        return std::nullopt;
    }
    // The casts cut fractions off, so the cases use points that come out whole.
    void record(const char* what, Vec2 p) {
        events.push_back(std::to_string(frame) + " " + what + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
    void pointerDown(Vec2 p) override { record("down", p); }
    void pointerMove(Vec2 p) override { record("move", p); }
    void pointerUp(Vec2 p) override { record("up", p); }
    // A back key has no position. The empty Vec2 is written as 0,0, which keeps the format the
    // same for all of these events.
    void backKey() override { record("back", {}); }
    bool screenshot(const std::string&) override { return true; }
    void seedRandom(uint64_t seed) override { events.push_back(std::to_string(frame) + " seed " + std::to_string(seed)); }
};

// Expects the text to parse and returns the events in the order they were sent. The player's
// error, empty or not, is copied out if the caller passes a place for it.
std::vector<std::string> play(const std::string& text, std::string* error = nullptr) {
    Script script;
    std::string parseError;
    EXPECT_TRUE(parseScript(text, "t.script", script, parseError)) << parseError;
    ScriptPlayer player(script, 1.0f / 60.0f);
    RecordingWorld world;
    // The world's own counter is the loop variable, so events sent during a step carry that step's
    // number. The limit of 1000 ends the loop even if a script never finishes.
    for (world.frame = 0; world.frame < 1000 && !player.finished(); ++world.frame) player.step(world);
    if (error) *error = player.error();
    return world.events;
}

}  // namespace

TEST(Script, CommandsBecomeFrameByFrameTouches) {
    struct Case {
        const char* script;
        std::vector<std::string> events;
    };
    // At 60 frames a second, a hold of 0.05 seconds lasts 3 frames: down in frame 0, up in frame
    // 3. A drag of 10 units over 2 frames moves 5 in each and lifts one frame after the last move.
    // Seed shares its frame with the next command, while back uses up a frame of its own.
    const Case cases[] = {
        {"tap 1 2", {"0 down 1,2", "1 up 1,2"}},
        {"wait 3\ntap 1 2", {"3 down 1,2", "4 up 1,2"}},
        {"drag 0 0 10 0 2", {"0 down 0,0", "1 move 5,0", "2 move 10,0", "3 up 10,0"}},
        {"hold 1 1 0.05", {"0 down 1,1", "3 up 1,1"}},
        {"down 1 1\nmove 2 2\nup", {"0 down 1,1", "1 move 2,2", "2 up 2,2"}},
        {"tap-name bowl", {"0 down 10,20", "1 up 10,20"}},
        {"tap-name \"the cat\"  # quoted names", {"0 down -5,0", "1 up -5,0"}},
        {"drag-name bowl \"the cat\" 1", {"0 down 10,20", "1 move -5,0", "2 up -5,0"}},
        {"drag-by bowl 2 -4 1", {"0 down 10,20", "1 move 12,16", "2 up 12,16"}},
        {"tap-bound OnpLayClicked", {"0 down 100,50", "1 up 100,50"}},
        {"wait 1\nseed 45\ntap 1 2", {"1 seed 45", "1 down 1,2", "2 up 1,2"}},
        {"back\ntap 1 2", {"0 back 0,0", "1 down 1,2", "2 up 1,2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.script), c.events) << c.script;
}

TEST(Script, ParseErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\ntapp 1 2", "t.script:2: unknown command 'tapp'"},
        {"tap 1", "t.script:1: 'tap' takes 2 values, not 1"},
        {"\n\ntap 1 x", "t.script:3: 'x' is not a number"},
        {"wait 1.5", "t.script:1: a number of frames must be a whole number of 0 or more"},
        {"tap-name \"open", "t.script:1: unclosed quote"},
        {"seed -3", "t.script:1: a seed must be a whole number of 0 or more"},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(parseScript(c.script, "t.script", s, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Script, OnlyAFirstLineSeedCommentNamesTheSeed) {
    struct Case {
        const char* script;
        // Empty when the script names no seed, which differs from a seed of 0.
        std::optional<uint64_t> seed;
    };
    // The whole rest of the line must be one number that fits 64 bits. Spaces around it are
    // accepted, but "7x" and "-1" give no seed.
    const Case cases[] = {
        {"# seed: 7\ntap 1 2", 7},
        {"# seed:  18446744073709551615  \nwait 1", UINT64_MAX},
        {"# seed: 7x\nwait 1", std::nullopt},
        {"# seed: -1", std::nullopt},
        {"# seed:", std::nullopt},
        {"#seed 7", std::nullopt},
        {"wait 1\n# seed: 7", std::nullopt},
        {"# a comment\n# seed: 7", std::nullopt},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        // A malformed seed comment is still a comment, so the script must parse. The seed command
        // is stricter: "seed -3" is a parse error.
        ASSERT_TRUE(parseScript(c.script, "t.script", s, error)) << error;
        EXPECT_EQ(s.seed, c.seed) << c.script;
    }
}

TEST(Script, AMissingObjectStopsTheScriptWithItsLine) {
    std::string error;
    // Names are looked up when their command runs, so the first tap is played in full before the
    // missing sofa stops the script. The third line sends nothing.
    auto events = play("tap 1 1\ntap-name sofa\ntap 2 2", &error);
    EXPECT_EQ(error, "t.script:2: no active object named 'sofa'");
    EXPECT_EQ(events, (std::vector<std::string>{"0 down 1,1", "1 up 1,1"}));
}
