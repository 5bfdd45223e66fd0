#pragma once
// DebugButton: a leftover of the game's debugging tools on some buttons; it does nothing.

#include "engine/core/Component.h"

namespace game {

class DebugButton : public engine::Component {
public:
    static void reflect(engine::Reflect<DebugButton>& /*r*/) {}
};

}  // namespace game
