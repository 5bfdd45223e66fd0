#include "game/core/DailyBonus.h"

#include "engine/content/ObjectCopy.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/core/Sounds.h"
#include "game/shared/Player.h"
#include "game/shared/Screens.h"

namespace game {
namespace {

constexpr double kHoursBeforeNextPopup = 18;
constexpr double kHoursThatBreakTheStreak = 48;
// A stored opening later than the network time by more than this is no real opening (a wrong
// answer of a time server once, or a hand-edited save): it would keep the popup shut for good.
constexpr double kClockSkewHours = 0.25;
constexpr float kDoneCheckMarkScale = 2;
constexpr int kFlyingKeys = 11;
constexpr float kFlyingKeyInterval = 0.15f;
constexpr float kFlightSeconds = 1.2f;
constexpr float kFinishAfterSeconds = 1;

// The entry for a day counted from 1, or nullptr past the list.
template <class T>
const T* dayEntry(const std::vector<T>& list, int day) {
    return day >= 1 && static_cast<size_t>(day) <= list.size() ? &list[static_cast<size_t>(day - 1)]
                                                               : nullptr;
}

}  // namespace

void DailyBonus::CheckOpen(const Player& player, const engine::DateTime& dateTimeNow) {
    if (dateTimeNow == engine::DateTime::minValue()) return;
    // Elapsed time between the two moments, measured in UTC so that a change of daylight saving
    // time between the openings does not move it by an hour.
    const double hours =
        engine::hoursBetween(player.DailyBonusGetLastTime().toUniversalTime(), dateTimeNow.toUniversalTime());
    const bool futureOpening = hours < -kClockSkewHours;
    if (hours < kHoursBeforeNextPopup && !futureOpening) return;
    const Player::Event opening(player);
    if (hours >= kHoursThatBreakTheStreak || futureOpening) player.SetDailyProgress(1);
    if (GameManager* manager = GameManager::instance) manager->OpenDailyBonus();
    player.DailyBonusSetTime(dateTimeNow);
}

void DailyBonus::start() {
    initPopup();
}

void DailyBonus::initPopup() {
    currentDay = Player(scene()).GetDailyProgress();
    for (int i = 0; i < currentDay - 1 && static_cast<size_t>(i) < checkMarks.size(); ++i) {
        setShown(checkMarks[static_cast<size_t>(i)], true);
        setUniformScale(checkMarks[static_cast<size_t>(i)], kDoneCheckMarkScale);
        if (static_cast<size_t>(i) < keys.size()) setShown(keys[static_cast<size_t>(i)], false);
    }
    if (const auto* highlight = dayEntry(hl, currentDay)) setShown(*highlight, true);
    Player(scene()).SetDailyProgress(currentDay + 1);
}

void DailyBonus::OnClaim() {
    sounds::click();
    if (isClamed) return;
    isClamed = true;
    // The reward is the player's from the tap on: the flight of the keys only shows it.
    const int* amount = dayEntry(reward, currentDay);
    if (amount && GameManager::instance) GameManager::instance->AddKey(*amount);
    playClaimAnimation();
}

void DailyBonus::playClaimAnimation() {
    setShown(claimButton, false);
    const auto* checkMark = dayEntry(checkMarks, currentDay);
    if (checkMark) setShown(*checkMark, true);

    const engine::Vec3 target = GameManager::instance ? GameManager::instance->GetKeysPos() : engine::Vec3{};
    const auto* iconRef = dayEntry(keys, currentDay);
    engine::SceneObject* icon = iconRef ? iconRef->get() : nullptr;
    if (target == engine::Vec3{} || !icon) {
        finishClaim();
        return;
    }
    // The key counter is placed in the world; the popup's icons live in screen space.
    const engine::Camera* camera = scene().mainCamera();
    const engine::Vec3 onScreen = camera ? camera->worldToScreen(target) : target;
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    const engine::Vec3 start = placedWorldPosition(*icon);
    for (int i = 0; i < kFlyingKeys; ++i) {
        engine::SceneObject& copy = engine::copyObject(*icon, icon->parent());
        copy.transform().setPosition(start);
        const engine::Vec3 landing{onScreen.x, onScreen.y, start.z};
        const float delay = static_cast<float>(i) * kFlyingKeyInterval;
        engine::Ref<engine::SceneObject> key(&copy);
        tweens.jump(key, landing, 1, 1, kFlightSeconds).setDelay(delay);
        if (i == kFlyingKeys - 1) {
            tweens.sequence().append(tweens.jump(key, landing, 1, 1, kFlightSeconds)).setDelay(delay);
            icon->setActive(false);
        }
    }
    tweens.sequence().appendInterval(kFinishAfterSeconds).appendCallback(this, [this] { finishClaim(); });
}

void DailyBonus::finishClaim() {
    const auto* checkMark = dayEntry(checkMarks, currentDay);
    const engine::Ref<engine::SceneObject> mark = checkMark ? *checkMark : engine::Ref<engine::SceneObject>{};
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    // Without a check mark the steps keep their time, so the reward still comes at the end.
    tweens.sequence()
        .append(tweens.scale(mark, 2.2f, 0.4f))
        .append(tweens.scale(mark, 1.8f, 0.15f))
        .append(tweens.scale(mark, 1.8f, 1.2f))
        .appendCallback(this, [this] { object().destroy(); });
}

void DailyBonus::OnClose() {
    sounds::click();
    object().destroy();
}

void DailyBonus::reflect(engine::Reflect<DailyBonus>& r) {
    r.field("checkMarks", &DailyBonus::checkMarks)
        .field("hl", &DailyBonus::hl)
        .field("keys", &DailyBonus::keys)
        .field("claimButton", &DailyBonus::claimButton)
        .field("reward", &DailyBonus::reward)
        .field("currentDay", &DailyBonus::currentDay)
        .field("isClamed", &DailyBonus::isClamed);
    r.operation("initPopup", &DailyBonus::initPopup)
        .operation("OnClaim", &DailyBonus::OnClaim)
        .operation("OnClose", &DailyBonus::OnClose);
}

}  // namespace game
