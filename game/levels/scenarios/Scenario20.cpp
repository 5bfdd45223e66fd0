/*
 * Plays a scripted board where the touched cell and the swap state decide the result.
 * `TurnClicked` tests for the swap, finds the cell and passes it to `showTurn`, which draws the
 * mark and calls `finishXOGame` for the player's own. `finishXOGame` calls `showTurn` back for the
 * dog's reply, and `isOturn` with `catIsWin` keeps that second call from recursing further. A dog
 * win leads to `resetScenario`, a win for Tibble to `CaseCompleted`.
 */
#include "game/levels/scenarios/Scenario20.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/shared/Shown.h"

#include <array>

namespace game {
namespace {

constexpr const char* kCellNames[Scenario20::kCellCount] = {"xo_turn_1", "xo_turn_2", "xo_turn_3",
                                                            "xo_turn_4"};

// The dog's answer to Tibble's nought in a cell of the ordinary game, and the line it completes.
struct DogAnswer {
    int cross;
    int line;
};
constexpr std::array<DogAnswer, Scenario20::kCellCount> kDogAnswers = {{{2, 0}, {1, 1}, {2, 0}, {2, 0}}};

// After the swap: the line Tibble's cross in a cell completes (-1: none, the dog answers with a
// nought in cell 2), and the other cell the move marks taken (0: none).
struct CatMove {
    int line;
    int alsoTaken;
};
constexpr std::array<CatMove, Scenario20::kCellCount> kCatMoves = {{{1, 0}, {0, 1}, {-1, 0}, {2, 0}}};
constexpr int kDogNoughtCell = 2;

// Cell 1 to 4 of a touch name, 0 for any other name.
int cellOf(const std::string& name) {
    for (int cell = 1; cell <= Scenario20::kCellCount; ++cell)
        if (name == kCellNames[cell - 1]) return cell;
    return 0;
}

// Strictly inside the rectangle of the zone's world bounds, centred on the zone object's position.
bool standsIn(const engine::Ref<engine::SceneObject>& player, const engine::Ref<engine::Collider2D>& zone) {
    const engine::SceneObject* p = player.get();
    const engine::Collider2D* z = zone.get();
    if (!p || !z) return false;
    const engine::Vec2 at = p->transform().position().xy();
    const engine::Vec2 centre = z->transform().position().xy();
    const engine::Vec2 half = z->bounds().size() * 0.5f;
    return at.x > centre.x - half.x && at.x < centre.x + half.x && at.y > centre.y - half.y &&
           at.y < centre.y + half.y;
}

} // namespace

void Scenario20::OnTargetHit(const std::string& hitInfoName) {
    TurnClicked(hitInfoName);
}

void Scenario20::TurnClicked(const std::string& name) {
    // Must come before the mark, so that the first touch after the swap already draws a cross. It
    // also runs for names that are no cell.
    CheckCatTurnX();
    const int cell = cellOf(name);
    // The zero test comes first because `taken` has no range check and would read before its array
    // for cell 0.
    if (cell == 0 || boardFrozen || *taken(cell)) return;
    showTurn(cell);
}

void Scenario20::CheckCatTurnX() {
    if (!standsIn(dog, TriggerZoneDog) || !standsIn(cat, TriggerZoneCat)) return;
    // Stepping out of the zones later does not undo this; `resetScenario` does, and the next touch
    // tests again.
    isOturn = false;
    catIsWin = true;
}

void Scenario20::showTurn(int cell) {
    if (isOturn) {
        setMarkShown(cell, kNoughtName, true);
        isOturn = false;
        // With `catIsWin` set this nought is the dog's, so the move ends here.
        if (!catIsWin) finishXOGame(cell);
        return;
    }
    setMarkShown(cell, kCrossName, true);
    if (catIsWin) finishXOGame(cell);
}

void Scenario20::finishXOGame(int cell) {
    if (cell < 1 || cell > kCellCount) return;
    if (!catIsWin) {
        const DogAnswer answer = kDogAnswers[static_cast<std::size_t>(cell - 1)];
        setTaken(cell);
        // `isOturn` is already false and so is `catIsWin`, so this draws the dog's cross and
        // returns without finishing another move.
        showTurn(answer.cross);
        showLine(answer.line);
        boardFrozen = true;
        invoke("resetScenario", kResetSeconds);
        return;
    }
    const CatMove move = kCatMoves[static_cast<std::size_t>(cell - 1)];
    if (move.alsoTaken != 0) setTaken(move.alsoTaken);
    setTaken(cell);
    if (move.line < 0) {
        // Makes the next `showTurn` draw a nought; that call sets `isOturn` back to false, so the
        // player's next mark is a cross again.
        isOturn = true;
        showTurn(kDogNoughtCell);
        return;
    }
    showLine(move.line);
    boardFrozen = true;
    CaseCompleted();
}

void Scenario20::resetScenario() {
    for (int cell = 1; cell <= kCellCount; ++cell) {
        setMarkShown(cell, kNoughtName, false);
        setMarkShown(cell, kCrossName, false);
    }
    for (const engine::Ref<engine::SceneObject>& line : wins)
        setShown(line, false);
    firstPos = secondPos = threePos = fourPos = false;
    isOturn = true;
    catIsWin = false;
    boardFrozen = false;
}

bool* Scenario20::taken(int cell) {
    bool* flags[kCellCount] = {&firstPos, &secondPos, &threePos, &fourPos};
    // The pointer leads to the member itself, so a write through it changes the field; `cell` must
    // be 1 to 4.
    return flags[cell - 1];
}

void Scenario20::setTaken(int cell) {
    *taken(cell) = true;
}

void Scenario20::setMarkShown(int cell, const char* markName, bool shown) {
    if (cell < 1 || static_cast<std::size_t>(cell) > turns.size()) return;
    if (const engine::SceneObject* c = turns[static_cast<std::size_t>(cell - 1)].get())
        if (engine::SceneObject* mark = c->find(markName)) mark->setActive(shown);
}

void Scenario20::showLine(int line) {
    setShownAt(wins, line, true);
}

void Scenario20::reflect(engine::Reflect<Scenario20>& r) {
    r.base<ScenarioMain>();
    r.field("isOturn", &Scenario20::isOturn)
        .field("catIsWin", &Scenario20::catIsWin)
        .field("turns", &Scenario20::turns)
        .field("wins", &Scenario20::wins)
        .field("dog", &Scenario20::dog)
        .field("cat", &Scenario20::cat)
        .field("firstPos", &Scenario20::firstPos)
        .field("secondPos", &Scenario20::secondPos)
        .field("threePos", &Scenario20::threePos)
        .field("fourPos", &Scenario20::fourPos)
        .field("TriggerZoneCat", &Scenario20::TriggerZoneCat)
        .field("TriggerZoneDog", &Scenario20::TriggerZoneDog)
        .field("boardFrozen", &Scenario20::boardFrozen);
    r.operation("resetScenario", &Scenario20::resetScenario);
}

} // namespace game
