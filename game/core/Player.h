#pragma once
// Player: everything the game remembers between runs, as static operations over the engine's
// key-value store. It holds no state and caches nothing: every read goes to the store and every
// write is made at once. Its key table is the game's save format (docs/save-format.md).

#include "engine/services/DateTime.h"

#include <string>

namespace engine {
class KeyValueStore;
}

namespace game {

class Player {
public:
    // The store every operation reads and writes; set once at start-up (tests set their own).
    static void useStore(engine::KeyValueStore* store);
    [[nodiscard]] static engine::KeyValueStore* store();

    [[nodiscard]] static int getKeys();
    static void setKeys(int value);
    [[nodiscard]] static int getProgressIndex();
    // Stores scenarioIndex + 1 when scenarioIndex is the progress index (a new pass) and says so.
    static bool incrementProgressIndex(int scenarioIndex);
    [[nodiscard]] static int getTitle();
    static void setTitle(int index);
    [[nodiscard]] static int getTitleProgress();
    static void setTitleProgress(int index);
    static void setSoundOn(bool on);
    [[nodiscard]] static bool getSoundOn();
    static void setMusicOn(bool on);
    [[nodiscard]] static bool getMusicOn();
    static void setRateUsShown();
    [[nodiscard]] static bool getRateUsShown();
    [[nodiscard]] static int GetDailyProgress();
    static void SetDailyProgress(int state);
    static void DailyBonusSetTime(const engine::DateTime& dateTime);
    [[nodiscard]] static engine::DateTime DailyBonusGetLastTime();
    [[nodiscard]] static int getItemState(const std::string& name);
    static void setItemState(const std::string& name, int state);
};

}  // namespace game
