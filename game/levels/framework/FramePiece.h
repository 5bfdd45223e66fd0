#pragma once
// FramePiece: one piece of a cut picture. It starts a random number of quarter turns (`spin`, 0 to
// 3) away from upright; each tap on it turns it a further quarter turn (counter-clockwise, or
// clockwise when `clockwise` is set) in 0.4 s, and at the end of every turn the level's operation
// "pieceRotated" is called. The level is any ScenarioMain that registers that operation.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ScenarioMain;

class FramePiece : public engine::Component {
public:
    engine::Ref<ScenarioMain> main;  // receiver of pieceRotated
    bool clockwise = false;          // the piece turns clockwise (angles negated)
    int spin = 0;                    // quarter turns away from upright, 0 to 3; random at creation

    // Draws `spin` and shows the piece at its angle at once.
    void awake() override;
    void update() override;

    [[nodiscard]] int getSpin() const { return spin; }
    // Advances `spin` by one (3 wraps to 0) and turns the piece there in 0.4 s.
    void rotatePiece();

    static void reflect(engine::Reflect<FramePiece>& r);

private:
    // The z angle of a spin value: 0 gives 360, 1 90, 2 180, 3 270, negated when clockwise.
    [[nodiscard]] float angleOf(int spinValue) const;
};

}  // namespace game
