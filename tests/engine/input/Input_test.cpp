/*
 * Scripts pointer events against an Input and checks what a frame then shows of them. Events are
 * queued by the pointer calls and become visible through beginFrame, so the tests queue first,
 * begin a frame, then read. The parameterized cases turn the touch list into text and compare it
 * frame by frame, which shows how a burst of events for one finger is spread over later frames.
 * The remaining tests read the pointer position, the pressed state and the lookup by finger id
 * directly.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One raw event from the platform, as a test writes it.
struct Ev {
    // Decides which other fields count: 'c' ignores the position and 'C' ignores the finger too,
    // so the tables can write {'c', 0} and {'C'} and leave the rest to the defaults.
    char kind;  // 'd' down, 'm' move, 'u' up, 'c' cancel, 'C' cancel all
    int finger = 0;
    Vec2 at{};
};

// A kind outside the five letters matches no case and sends nothing, so a mistyped letter shows up
// as a wrong touch list and not as an error here.
void send(Input& input, const Ev& e) {
    switch (e.kind) {
        case 'd': input.pointerDown(e.finger, e.at); break;
        case 'm': input.pointerMove(e.finger, e.at); break;
        case 'u': input.pointerUp(e.finger, e.at); break;
        case 'c': input.pointerCancel(e.finger); break;
        case 'C': input.pointerCancelAll(); break;
    }
}

// This frame's touch list as "finger:Phase(x,y)+(dx,dy)" entries separated by spaces.
std::string describe(const Input& input) {
    // Default stream formatting prints a float such as 10.0 as "10", which is why the expected
    // strings can use plain whole numbers.
    std::ostringstream out;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.touch(i);
        // The separator goes before all entries but the first, so an empty touch list gives "" and
        // the cases use that for a frame without touches.
        if (i) out << ' ';
        out << t.fingerId << ':' << touchPhaseName(t.phase) << '(' << t.position.x << ',' << t.position.y << ")+("
            << t.deltaPosition.x << ',' << t.deltaPosition.y << ')';
    }
    return out.str();
}

struct PhaseCase {
    const char* name;
    // May be shorter than the expected list; the frames after its end run without new events.
    std::vector<std::vector<Ev>> eventsPerFrame;  // events queued before each frame
    // Its length sets how many frames are run, so a trailing "" proves that the touch has left the
    // list.
    std::vector<std::string> expected;            // the touch list of each frame
};

// GoogleTest finds this by argument-dependent lookup and prints the case's sentence in place of a
// raw dump of the struct.
void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.name; }

class PhaseSequence : public ::testing::TestWithParam<PhaseCase> {};

}  // namespace

TEST_P(PhaseSequence, EveryPhaseReachesItsOwnFrame) {
    const PhaseCase& c = GetParam();
    Input input;
    // A tap has one event list but three expected frames: the first begins the touch, the second
    // ends it with nothing newly queued, the third is empty.
    for (size_t frame = 0; frame < c.expected.size(); ++frame) {
        if (frame < c.eventsPerFrame.size())
            for (const Ev& e : c.eventsPerFrame[frame]) send(input, e);
        // Comes after the sends, since a frame can only show events that were queued before it
        // began.
        input.beginFrame();
        EXPECT_EQ(describe(input), c.expected[frame]) << c.name << ", frame " << frame;
    }
}

// A delta is the step from the position shown before: down at (10,20) and a move to (30,25) give
// (20,5), and the release at that same point gives (0,0). The generator at the end names tests by
// index because GoogleTest allows no spaces in test names, while the case names are sentences.
INSTANTIATE_TEST_SUITE_P(
    Input, PhaseSequence,
    ::testing::Values(
        PhaseCase{"tap inside one frame is spread over two",
                  {{{'d', 0, {10, 20}}, {'u', 0, {10, 20}}}},
                  {"0:Began(10,20)+(0,0)", "0:Ended(10,20)+(0,0)", ""}},
        PhaseCase{"down-move-up inside one frame gives three phases in order",
                  {{{'d', 0, {10, 20}}, {'m', 0, {30, 25}}, {'u', 0, {30, 25}}}},
                  {"0:Began(10,20)+(0,0)", "0:Moved(30,25)+(20,5)", "0:Ended(30,25)+(0,0)", ""}},
        PhaseCase{"a finger held still is stationary until it lifts",
                  {{{'d', 0, {5, 5}}}, {}, {}, {{'u', 0, {5, 5}}}},
                  {"0:Began(5,5)+(0,0)", "0:Stationary(5,5)+(0,0)", "0:Stationary(5,5)+(0,0)",
                   "0:Ended(5,5)+(0,0)", ""}},
        PhaseCase{"moves between two frames are one move to the latest point",
                  {{{'d', 0, {0, 0}}}, {{'m', 0, {1, 1}}, {'m', 0, {4, 2}}, {'m', 0, {7, 3}}}},
                  {"0:Began(0,0)+(0,0)", "0:Moved(7,3)+(7,3)", "0:Stationary(7,3)+(0,0)"}},
        PhaseCase{"a move back to the same point is no move",
                  {{{'d', 0, {3, 3}}}, {{'m', 0, {3, 3}}}},
                  {"0:Began(3,3)+(0,0)", "0:Stationary(3,3)+(0,0)"}},
        PhaseCase{"a release away from the last move carries the last step as delta",
                  {{{'d', 0, {0, 0}}}, {{'u', 0, {2, 1}}}},
                  {"0:Began(0,0)+(0,0)", "0:Ended(2,1)+(2,1)", ""}},
        PhaseCase{"a cancel ends the touch as cancelled",
                  {{{'d', 0, {8, 8}}}, {{'m', 0, {9, 8}}, {'c', 0}}},
                  {"0:Began(8,8)+(0,0)", "0:Moved(9,8)+(1,0)", "0:Cancelled(9,8)+(0,0)", ""}},
        PhaseCase{"two taps inside one frame are two taps",
                  {{{'d', 0, {1, 1}}, {'u', 0, {1, 1}}, {'d', 0, {2, 2}}, {'u', 0, {2, 2}}}},
                  {"0:Began(1,1)+(0,0)", "0:Ended(1,1)+(0,0)", "0:Began(2,2)+(0,0)", "0:Ended(2,2)+(0,0)", ""}},
        PhaseCase{"a press of a finger already down ends the old touch first",
                  {{{'d', 0, {1, 1}}}, {{'d', 0, {6, 6}}}},
                  {"0:Began(1,1)+(0,0)", "0:Ended(1,1)+(0,0)", "0:Began(6,6)+(0,0)"}},
        PhaseCase{"releases, cancels and moves of a finger that is not down make no touch",
                  {{{'u', 0, {1, 1}}, {'c', 0}, {'m', 0, {4, 4}}}},
                  {"", ""}},
        PhaseCase{"two fingers are listed in the order they began",
                  {{{'d', 3, {1, 1}}}, {{'d', 1, {2, 2}}}, {{'u', 3, {1, 1}}}},
                  {"3:Began(1,1)+(0,0)", "3:Stationary(1,1)+(0,0) 1:Began(2,2)+(0,0)",
                   "3:Ended(1,1)+(0,0) 1:Stationary(2,2)+(0,0)", "1:Stationary(2,2)+(0,0)"}},
        PhaseCase{"cancel all ends every finger, including one pressed in the same frame",
                  {{{'d', 0, {1, 1}}}, {{'d', 1, {2, 2}}, {'C'}}},
                  {"0:Began(1,1)+(0,0)", "0:Cancelled(1,1)+(0,0) 1:Began(2,2)+(0,0)", "1:Cancelled(2,2)+(0,0)", ""}}),
    [](const ::testing::TestParamInfo<PhaseCase>& param) { return "case" + std::to_string(param.index); });

// One Input is carried through the whole test, so each block starts from the state the block
// before it left.
TEST(Input, PointerFollowsTheFirstTouchAndHoversWithoutOne) {
    Input input;
    input.pointerMove(0, {40, 50});  // a mouse moving with no button held
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pointerPosition(), Vec2(40, 50));
    EXPECT_FALSE(input.isPointerDown());

    // Both fingers go down before the same frame; finger 0 was first, so the pointer takes its
    // point and not the later one.
    input.pointerDown(0, {100, 200});
    input.pointerDown(1, {300, 300});
    input.beginFrame();
    EXPECT_EQ(input.pointerPosition(), Vec2(100, 200));
    EXPECT_TRUE(input.isPointerDown());

    input.pointerMove(0, {120, 210});
    input.pointerMove(1, {310, 300});
    input.beginFrame();
    EXPECT_EQ(input.pointerPosition(), Vec2(120, 210));

    input.pointerUp(0, {125, 215});
    input.beginFrame();  // touch 0 ended: it is still touch 0 this frame, the pointer at its end
    EXPECT_EQ(input.pointerPosition(), Vec2(125, 215));
    // False although finger 1 is still held: the pressed state belongs to touch 0, which has just
    // ended.
    EXPECT_FALSE(input.isPointerDown());

    input.beginFrame();  // now the second finger is touch 0 and the pointer follows it
    // An assert and not an expect, because touch(0) is read next and needs an entry to exist.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.pointerPosition(), Vec2(310, 300));
    EXPECT_TRUE(input.isPointerDown());

    input.pointerUp(1, {310, 300});
    // This frame shows finger 1 ending; the list is empty only after the following one.
    input.beginFrame();
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pointerPosition(), Vec2(310, 300));  // stays where the last finger lifted
}

// The three queued events need three frames: began, ended, then the hover at (90,90). If the move
// were applied early, the click would seem to end away from (10,10).
TEST(Input, HoverAfterAReleaseWaitsForTheRelease) {
    Input input;
    input.pointerDown(0, {10, 10});
    input.pointerUp(0, {10, 10});
    input.pointerMove(0, {90, 90});  // the mouse leaves after the click, all before one frame
    input.beginFrame();
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 10));
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 10));
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pointerPosition(), Vec2(90, 90));
}

// Finger 7 is the only touch and so sits at index 0. That findTouch(0) gives null shows the lookup
// goes by finger id and not by place in the list.
TEST(Input, FindTouchByFinger) {
    Input input;
    input.pointerDown(7, {1, 2});
    input.beginFrame();
    ASSERT_NE(input.findTouch(7), nullptr);
    EXPECT_EQ(input.findTouch(7)->position, Vec2(1, 2));
    EXPECT_EQ(input.findTouch(0), nullptr);
}
