#pragma once
// SetCharacter: shows one of several characters at a time, as its level chooses.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class SetCharacter : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> chars;  // the characters
    int indexActive = 0;                                  // the character shown last

    // Hides the character at indexActive, shows the one at `index` and remembers it. An index
    // outside the list changes nothing; a stale indexActive is only not hidden.
    void OnChar(int index);
    // Hides every character; indexActive stays.
    void OffAllChars();
    [[nodiscard]] int getIndex() const { return indexActive; }

    static void reflect(engine::Reflect<SetCharacter>& r);
};

}  // namespace game
