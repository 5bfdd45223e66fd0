/*
 * Reads digits dialled on a safe and checks each one when the pointer gets there. `OnTargetHit`
 * locks the dial, starts the turn and sets the flag of the digit's position; the end of the turn
 * calls `CheckCombo`, which looks up the flag for `comboCount`. A right digit lights its lamp, a
 * wrong one goes to `resetAttempt`, and both unlock the dial. The fifth right digit schedules
 * `OpenSafe`.
 */
#include "game/levels/scenarios/Scenario201.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/PultTurnCheck.h"
#include "game/shared/Shown.h"

namespace game {

namespace {

// The dial: digit d sits at d x step degrees (clockwise), and dialling it marks combination
// position `position` (1 to 5) as dialled, or none (0).
struct DialDigit {
    float step;
    int position;
};
// Read by position, the entries give 3, 7, 2, 0, 5 as the combination. Digit 3 turns the pointer
// to 3 x -35 = -105 degrees, digit 7 to 7 x -36 = -252.
constexpr DialDigit kDial[10] = {
    {-35, 4}, {-35, 0}, {-35, 3}, {-35, 1}, {-35, 0}, {-36, 5}, {-36, 0}, {-36, 2}, {-36, 0}, {-36, 0},
};

// The digit a touch area's name stands for, or -1.
int digitOf(const std::string& name) {
    if (name.size() != 1 || name[0] < '0' || name[0] > '9') return -1;
    return name[0] - '0';
}

} // namespace

// The order is the combination position, and the entries point at the fields, so writes through
// them change the fields.
std::array<bool*, Scenario201::kCombinationLength> Scenario201::flags() {
    return {&num1, &num2, &num3, &num4, &num5};
}

std::array<engine::Ref<engine::SceneObject>*, Scenario201::kCombinationLength> Scenario201::lamps() {
    return {&num1Img, &num2Img, &num3Img, &num4Img, &num5Img};
}

void Scenario201::OnTargetHit(const std::string& hitInfoName) {
    if (waitinfRotation) return;
    const int digit = digitOf(hitInfoName);
    if (digit < 0) return;
    waitinfRotation = true;
    const DialDigit& d = kDial[digit];
    rotateArrow(d.step, digit);
    // Set while the pointer still turns; `CheckCombo` reads it when the turn ends.
    if (d.position > 0) *flags()[static_cast<size_t>(d.position - 1)] = true;
}

void Scenario201::rotateArrow(float step, int digit) {
    ++comboCount;
    // A new turn takes over from a pointer still on its way back to 0.
    returnTurn.kill();
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    tweens.sequence()
        .append(tweens.localRotate(arrow, {0, 0, static_cast<float>(digit) * step}, kTurnSeconds,
                                   engine::RotateMode::Shortest))
        .appendCallback(this, [this] { CheckCombo(); });
}

void Scenario201::CheckCombo() {
    const int k = comboCount;
    // The k-th digit is right when flag k is set. Dialling 3 first sets `num1` and passes with k =
    // 1; 7 first sets `num2`, so `num1` is still false and the attempt resets. A 3 dialled twice
    // fails at k = 2, as `num2` is unset.
    if (k >= 1 && k <= kCombinationLength && *flags()[static_cast<size_t>(k - 1)]) {
        setShown(*lamps()[static_cast<size_t>(k - 1)], true);
        waitinfRotation = false;
        if (k == kCombinationLength) invoke("OpenSafe", kOpenDelaySeconds);
        return;
    }
    resetAttempt();
}

void Scenario201::resetAttempt() {
    for (engine::Ref<engine::SceneObject>* lamp : lamps())
        setShown(*lamp, false);
    for (bool* flag : flags())
        *flag = false;
    // The way back is no entry: it counts nothing and checks nothing.
    returnTurn = engine::TweenManager::of(*this).localRotate(arrow, {0, 0, 0}, kTurnSeconds,
                                                             engine::RotateMode::Shortest);
    if (PultTurnCheck* signal = wrongSignal.get()) signal->PlayResetAnimation();
    comboCount = 0;
    // Frees the dial before the pointer is back at 0, which is why the return is kept in
    // `returnTurn`, where the next turn can kill it.
    waitinfRotation = false;
}

void Scenario201::OpenSafe() {
    setShown(safeOpen, true);
    CaseCompleted();
}

void Scenario201::reflect(engine::Reflect<Scenario201>& r) {
    r.base<ScenarioMain>();
    r.field("safeOpen", &Scenario201::safeOpen)
        .field("arrow", &Scenario201::arrow)
        .field("num1Img", &Scenario201::num1Img)
        .field("num2Img", &Scenario201::num2Img)
        .field("num3Img", &Scenario201::num3Img)
        .field("num4Img", &Scenario201::num4Img)
        .field("num5Img", &Scenario201::num5Img)
        .field("num1", &Scenario201::num1)
        .field("num2", &Scenario201::num2)
        .field("num3", &Scenario201::num3)
        .field("num4", &Scenario201::num4)
        .field("num5", &Scenario201::num5)
        .field("comboCount", &Scenario201::comboCount)
        .field("waitinfRotation", &Scenario201::waitinfRotation)
        .field("wrongSignal", &Scenario201::wrongSignal);
    r.operation("CheckCombo", &Scenario201::CheckCombo).operation("OpenSafe", &Scenario201::OpenSafe);
}

} // namespace game
