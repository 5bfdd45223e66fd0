#pragma once
// Internal to engine/tween: the dense loop of TweenManager::update.
//
// A tween that plays on its own spends most of its frames inside one loop, where a frame only moves
// its playhead and writes its value. Such a tween "glides": its lanes beside the active list (dense,
// in creation order; GlideLanes.h) hold its playhead and what those frames read, and the update
// plans runs of them (GlidePlan.h) and writes them from there, without reaching the slot (a setter
// of plain bytes runs from TweenState::plainSetters, any other from the slot). The arithmetic is
// TweenPlayer's, term for term, so the values are the same to the bit.
//
// A tween glides while it has begun, is past its start delay, is not paused, finishing or inside
// a sequence, has a length, a built-in curve, no onUpdate, and writes a value or a transform
// channel other than Jump and BlendScale. Every frame that may cross a loop boundary or end it goes
// through TweenPlayer, as does every frame after a change through a handle (TweenState::settle).

#include "engine/tween/TweenPlayer.h"

#include <cstddef>

namespace engine {

// Plays one frame of the gliding entries from `at` on, moving each down to position `kept` (which
// it advances), and stops before `end`, at an entry that is not gliding, or at one whose frame is
// TweenPlayer's (settled, not moved, for the caller to step). Returns where it stopped.
std::size_t glideRun(TweenState& state, TweenPlayer& player, std::size_t at, std::size_t end,
                     std::size_t& kept, double deltaTime);
// After TweenPlayer has stepped the tween entry at `at`: lets it glide from the next frame on
// when it can.
void startGliding(TweenState& state, std::size_t at);

} // namespace engine
