#pragma once
// CatAnimation: chooses what Tibble's skeleton plays. Track 0 carries the looping idle ("idle0", or
// "l_idle0" for the second animation set), track 1 what is laid over it: random idles from an
// authored pool, the happy loop on completion, one-off animations that levels ask for. While random
// idles are on, each burst of completions schedules one random idle 1 to 3 s later.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace game {

class CatAnimation : public engine::Component {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SkeletonAnimation> catAnimation;  // the skeleton whose state is driven
    bool catAnimationL = false;                           // use "l_idle0" and "l_happy"
    bool playRandomAnim = false;                          // random idles are played
    std::vector<std::string> animationNames;              // pool of random idles
    bool sheduelAnim = false;                             // a random idle is pending

    // Subscribes to the completions of the whole animation state when random idles are on.
    void start() override;
    // Removes the subscription.
    void onDestroy() override;

    // Track 1 loops the happy animation; random idles stop for good.
    void PlayHappy();
    // Track 1 plays `name`; when that entry completes, PlayIdle puts the idle loop on track 0.
    void playCatAnimation(const std::string& name, bool loop);
    // Track 0 loops the idle of the chosen set.
    void PlayIdle(engine::TrackEntry& trackEntry);
    // Track 1 plays one random pool name once (the delayed call "playRandomIdle").
    void playRandomIdle();
    // Track 0 loops "idle0" with the StandUp listeners attached.
    void DoAnim();
    void StandUp_Complete(engine::TrackEntry& trackEntry);
    void StandUp_End(engine::TrackEntry& trackEntry);

    static void reflect(engine::Reflect<CatAnimation>& r);

private:
    void onAnyComplete();
    // Track 1 plays a random pool name once, when random idles are on; false when nothing played.
    bool playPoolAnimation();

    int completeListener_ = 0;  // 0: not subscribed
};

}  // namespace game
