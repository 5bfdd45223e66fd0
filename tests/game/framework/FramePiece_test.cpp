/*
 * Taps the pieces of a picture and checks that the spin count, the shown angle and the report to
 * the level stay in step. A tap advances the spin at once, the angle follows over less than half a
 * second, and the level hears of it when the turn ends. The starting spin is random, so the tests
 * read it first and work out the expected angles from it.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "game/levels/framework/FramePiece.h"

#include <cmath>

namespace game::test {
namespace {

class FramePieceTest : public FrameworkTest {
protected:
    void SetUp() override {
        level = load("pieces.json");
        h.frames(1);
    }
    FramePiece& piece(int n) { return component<FramePiece>("piece" + std::to_string(n)); }
    float angle(int n) { return object("piece" + std::to_string(n)).transform().eulerAngles().z; }
    engine::Vec2 at(int n) { return position("piece" + std::to_string(n)).xy(); }
    // The angle [0, 360) a piece shows for a spin, turning counter-clockwise or clockwise.
    static float uprightAngle(int spin, bool clockwise) {
        // Spin 1 is 90 degrees counter-clockwise or 270 clockwise. Clockwise spin 0 gives 360,
        // which fmod brings back to 0.
        const float a = static_cast<float>(90 * spin);
        return clockwise ? std::fmod(360 - a, 360.0f) : a;
    }
    // Measured round the circle, so 359.995 and 0 are 0.005 apart, not almost 360.
    static float angleGap(float a, float b) { return std::fabs(engine::deltaAngle(a, b)); }
    RecordingLevel* level = nullptr;
};

TEST_F(FramePieceTest, EachPieceStartsAtTheAngleOfItsRandomSpin) {
    for (int n = 1; n <= 4; ++n) {
        const FramePiece& p = piece(n);
        EXPECT_GE(p.getSpin(), 0);
        EXPECT_LE(p.getSpin(), 3);
        EXPECT_LT(angleGap(angle(n), uprightAngle(p.getSpin(), p.clockwise)), 0.01f) << "piece" << n;
    }
}

TEST_F(FramePieceTest, FourTapsTurnAPieceOnceAroundAndTellTheLevelAfterEachTurn) {
    for (int n : {1, 4}) {  // one counter-clockwise piece, one clockwise
        const int start = piece(n).getSpin();
        // The count runs on from piece to piece, so each one needs its own starting value.
        const int told = level->piecesRotated;
        for (int tap = 1; tap <= 4; ++tap) {
            h.tap(at(n));
            // From a start of 3 the taps give 0, 1, 2 and 3 again.
            const int spin = (start + tap) % 4;
            EXPECT_EQ(piece(n).getSpin(), spin);
            // The two waits, 0.3 and then 0.15 s, bracket the end of the turn.
            h.seconds(0.3f);
            EXPECT_EQ(level->piecesRotated, told + tap - 1) << "not before the turn ends";
            EXPECT_GT(angleGap(angle(n), uprightAngle(spin, piece(n).clockwise)), 1.0f) << "still turning";
            h.seconds(0.15f);
            EXPECT_EQ(level->piecesRotated, told + tap);
            EXPECT_LT(angleGap(angle(n), uprightAngle(spin, piece(n).clockwise)), 0.01f)
                << "piece" << n << " tap " << tap;
        }
        EXPECT_EQ(piece(n).getSpin(), start);
    }
}

TEST_F(FramePieceTest, TheTurnIsAQuarterTurnInTheDirectionOfThePiece) {
    for (int n : {2, 4}) {
        const float before = angle(n);
        h.tap(at(n));
        h.seconds(0.1f);
        // Taken early in the turn, when the sign still shows the direction: from 0 to 340 is -20,
        // a clockwise step.
        const float step = engine::deltaAngle(before, angle(n));
        if (piece(n).clockwise) {
            EXPECT_LT(step, 0) << "piece" << n << " turns clockwise";
        } else {
            EXPECT_GT(step, 0) << "piece" << n << " turns counter-clockwise";
        }
        h.seconds(0.4f);
        EXPECT_NEAR(std::fabs(engine::deltaAngle(before, angle(n))), 90, 0.01f);
    }
}

TEST_F(FramePieceTest, ATapDuringATurnAdvancesTheSpinAgainAndStartsAnotherTurn) {
    const int start = piece(3).getSpin();
    h.tap(at(3));
    // Short enough for the second tap to land while the first turn is still running.
    h.seconds(0.1f);
    h.tap(at(3));
    // The spin counts taps, not finished turns: a start of 3 gives 1 after two.
    EXPECT_EQ(piece(3).getSpin(), (start + 2) % 4);
    h.seconds(0.5f);
    // The piece ends at the angle of the latest spin, not a quarter turn on from where the second
    // tap caught it.
    EXPECT_LT(angleGap(angle(3), uprightAngle((start + 2) % 4, false)), 0.01f);
    EXPECT_EQ(level->piecesRotated, 2) << "every turn's end tells the level";
}

}  // namespace
}  // namespace game::test
