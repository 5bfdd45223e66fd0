/*
 * Shows one character of a list at a time, relying on indexActive to know which one to hide.
 */
#include "game/levels/framework/SetCharacter.h"

#include "engine/core/SceneObject.h"

namespace game {

namespace {

// A bad index and an empty slot both come back as null, so callers need a single test.
engine::SceneObject* at(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

}  // namespace

void SetCharacter::OnChar(int index) {
    if (index < 0 || static_cast<size_t>(index) >= chars.size()) return;
    // Hiding comes before showing so that choosing the current character again leaves it visible;
    // the reverse order would end with it hidden.
    if (engine::SceneObject* shown = at(chars, indexActive)) shown->setActive(false);
    if (engine::SceneObject* next = at(chars, index)) next->setActive(true);
    indexActive = index;
}

void SetCharacter::OffAllChars() {
    for (const auto& c : chars)
        if (engine::SceneObject* o = c.get()) o->setActive(false);
}

void SetCharacter::reflect(engine::Reflect<SetCharacter>& r) {
    r.field("chars", &SetCharacter::chars).field("indexActive", &SetCharacter::indexActive);
    r.operation("OnChar", &SetCharacter::OnChar).operation("OffAllChars", &SetCharacter::OffAllChars);
}

}  // namespace game
