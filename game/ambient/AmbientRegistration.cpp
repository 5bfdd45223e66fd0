/*
 * Enters ten ambient animation components in the registry it is given, pairing a C++ type with a
 * string name. The registry belongs to the caller and nothing is kept here.
 */
#include "game/GameComponents.h"

#include "engine/core/Reflect.h"
#include "game/ambient/BaloonFly.h"
#include "game/ambient/DogPupil.h"
#include "game/ambient/Fish.h"
#include "game/ambient/Fly.h"
#include "game/ambient/FrameChange.h"
#include "game/ambient/MiceStay.h"
#include "game/ambient/MouseEye.h"
#include "game/ambient/MouseRun.h"
#include "game/ambient/RectTransformRotate.h"
#include "game/ambient/shipAnimation.h"

namespace game {

// The strings repeat the class names letter for letter, including the spelling BaloonFly and the
// lower-case s of shipAnimation. Renaming a class leaves its string as it was.
void registerAmbientComponents(engine::ComponentRegistry& registry) {
    registry.add<MouseRun>("MouseRun");
    registry.add<Fly>("Fly");
    registry.add<DogPupil>("DogPupil");
    registry.add<Fish>("Fish");
    registry.add<MouseEye>("MouseEye");
    registry.add<MiceStay>("MiceStay");
    registry.add<shipAnimation>("shipAnimation");
    registry.add<BaloonFly>("BaloonFly");
    registry.add<FrameChange>("FrameChange");
    registry.add<RectTransformRotate>("RectTransformRotate");
}

}  // namespace game
