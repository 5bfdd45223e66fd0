#pragma once
// DailyBonus: the daily bonus popup (template "Prefabs/DailyBonus") and its opening rule. At least
// 18 hours after the popup was last opened it opens with the reward of the streak's current day
// (30, 35, 40, 45, 55 keys for days 1 to 5, then day 1 again); 48 hours or more break the streak.
// An opening stored more than a quarter of an hour after the network time counts as none. The
// streak advances when the popup opens. Claiming adds the reward at once and then flies keys to
// the key counter as a picture of it; closing without claiming forfeits it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/DateTime.h"
#include "game/shared/Player.h"

#include <vector>

namespace game {

class DailyBonus : public engine::Component {
public:
    // Authored fields, in declaration order.
    std::vector<engine::Ref<engine::SceneObject>> checkMarks;  // one per day, authored hidden
    std::vector<engine::Ref<engine::SceneObject>> hl;         // one highlight per day
    std::vector<engine::Ref<engine::SceneObject>> keys;       // one key icon per day
    engine::Ref<engine::SceneObject> claimButton;             // bound to OnClaim
    std::vector<int> reward{30, 35, 40, 45, 55};
    int currentDay = 1;
    bool isClamed = false;

    // The opening rule over the player's save, given the network time (the minimum date-time when
    // there is none).
    static void CheckOpen(const Player& player, const engine::DateTime& dateTimeNow);

    // The popup's first frame: initPopup.
    void start() override;
    // Shows the days before the current one as done and highlights the current one; stores the next day.
    void initPopup();
    // The claim button: the first press starts the claim (flying keys, then the reward).
    void OnClaim();
    // The close button: removes the popup (a claim under way is already paid).
    void OnClose();

    static void reflect(engine::Reflect<DailyBonus>& r);

private:
    void playClaimAnimation();
    void finishClaim();
};

}  // namespace game
