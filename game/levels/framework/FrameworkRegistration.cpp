/*
 * Enters the level framework's component classes in the engine's registry, each under a string
 * equal to its class name. The includes are needed because add is instantiated with each class,
 * which takes its full definition. The calls run from top to bottom, so their order here is the
 * order of registration.
 */
#include "game/GameComponents.h"

#include "engine/core/Reflect.h"
#include "game/levels/framework/CableLine.h"
#include "game/levels/framework/CatAnimation.h"
#include "game/levels/framework/CollisionDetectionObj.h"
#include "game/levels/framework/FishTap.h"
#include "game/levels/framework/FramePiece.h"
#include "game/levels/framework/LineTouchChecker.h"
#include "game/levels/framework/MoveToSide.h"
#include "game/levels/framework/MoveToSide24.h"
#include "game/levels/framework/MoveToSideAndCheck.h"
#include "game/levels/framework/ObjShakeAction.h"
#include "game/levels/framework/PultToggle.h"
#include "game/levels/framework/PultTurnCheck.h"
#include "game/levels/framework/RotateObjectDelta.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/levels/framework/SetCharacter.h"
#include "game/levels/framework/TDFive.h"
#include "game/levels/framework/TapItem.h"
#include "game/levels/framework/Tip.h"
#include "game/levels/framework/TouchDrag.h"
#include "game/levels/framework/TwoCollisionDetector.h"

namespace game {

// A new framework component needs its header included above and a line here, placed after its base
// if that base is registered too. The string is independent of the C++ name: renaming a class does
// not change the name it is registered under.
void registerFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.add<ScenarioMain>("ScenarioMain");
    registry.add<Tip>("Tip");
    // Bases before the classes derived from them.
    registry.add<TouchDrag>("TouchDrag");
    registry.add<TDFive>("TDFive");
    registry.add<CollisionDetectionObj>("CollisionDetectionObj");
    registry.add<TwoCollisionDetector>("TwoCollisionDetector");
    registry.add<TapItem>("TapItem");
    registry.add<FishTap>("FishTap");
    registry.add<PultToggle>("PultToggle");
    registry.add<PultTurnCheck>("PultTurnCheck");
    registry.add<ObjShakeAction>("ObjShakeAction");
    registry.add<SetCharacter>("SetCharacter");
    registry.add<RotateObjectDelta>("RotateObjectDelta");
    registry.add<MoveToSide>("MoveToSide");
    // Its reflect pulls in the fields of MoveToSide through r.base, so this line has to stay below
    // the one for MoveToSide.
    registry.add<MoveToSide24>("MoveToSide24");
    registry.add<MoveToSideAndCheck>("MoveToSideAndCheck");
    // Its direct base TouchComponent has no line here: it declares no fields and no reflect of its
    // own.
    registry.add<LineTouchChecker>("LineTouchChecker");
    registry.add<FramePiece>("FramePiece");
    registry.add<CatAnimation>("CatAnimation");
    registry.add<CableLine>("CableLine");
}

}  // namespace game
