#pragma once
// Player: everything the game remembers between runs, as static operations over the engine's
// key-value store. It holds no state and caches nothing: every read goes to the store and every
// write is made at once. Its key table is the game's save format (docs/save-format.md). Without a
// store every read gives its default and writes are dropped.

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

    // One event of play (a pass, the opening of the daily bonus): the writes made while it lives
    // reach the store together when it ends, all or nothing; reads in between see them. Events
    // nest; the outermost one writes. Main thread only.
    class Event {
    public:
        Event();
        ~Event();
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;
    };

    // "keyCount": the keys the player owns; 50 on a fresh store.
    [[nodiscard]] static int getKeys();
    // Stores the key count, 0 when value is negative.
    static void setKeys(int value);
    // "progressIndex": scenarios of the play order passed, and so the order index of the waiting one.
    [[nodiscard]] static int getProgressIndex();
    // Stores scenarioIndex + 1 when scenarioIndex is the progress index (a new pass) and says so.
    static bool incrementProgressIndex(int scenarioIndex);
    // "titleIndex": titles completed; 0 on a fresh store.
    [[nodiscard]] static int getTitle();
    static void setTitle(int index);
    // "titleProgressIndex": the place, from 1, of the next new pass within the current title.
    [[nodiscard]] static int getTitleProgress();
    static void setTitleProgress(int index);
    // "sound_on": the sound effects switch, on unless 0 is stored.
    static void setSoundOn(bool on);
    [[nodiscard]] static bool getSoundOn();
    // "music_on": the music switch, on unless 0 is stored.
    static void setMusicOn(bool on);
    [[nodiscard]] static bool getMusicOn();
    // "RateUsShown": the store review flow was offered; only the key's presence counts.
    static void setRateUsShown();
    [[nodiscard]] static bool getRateUsShown();
    // "DailyProgress": the daily bonus day (1 to 5) the next popup shows; 1 on a fresh store.
    [[nodiscard]] static int GetDailyProgress();
    // Stores the day, or 1 when state is above 5 (day 5 is followed by day 1).
    static void SetDailyProgress(int state);
    // "DBT": stores the moment as the decimal text of its 64-bit binary form.
    static void DailyBonusSetTime(const engine::DateTime& dateTime);
    // The stored moment: a date written as text, else the binary form; the minimum date-time when
    // absent or unreadable.
    [[nodiscard]] static engine::DateTime DailyBonusGetLastTime();
    // The int under the key `name` ("RoomItem0", ...), 0 when absent.
    [[nodiscard]] static int getItemState(const std::string& name);
    static void setItemState(const std::string& name, int state);
};

}  // namespace game
