#pragma once
// Player: everything the game remembers between runs, as operations over the engine's key-value
// store, the one the scene holds (scene().system<KeyValueStore>()). A Player is a view made where it
// is used (`Player(scene()).getKeys()`): it caches nothing, every read goes to the store and every
// write is made at once. Its key table is the game's save format (docs/save-format.md). Without a
// store every read gives its default and writes are dropped.

#include "engine/services/DateTime.h"

#include <string>

namespace engine {
class KeyValueStore;
class Scene;
}  // namespace engine

namespace game {

class Player {
public:
    // The save of this scene.
    explicit Player(const engine::Scene& scene);
    // A save of its own (tests); nullptr reads defaults and drops writes.
    explicit Player(engine::KeyValueStore* store);

    // One event of play (a pass, the opening of the daily bonus): the writes that every Player view
    // of the same save makes while it lives reach the store together when it ends, all or nothing;
    // reads in between see them. Events nest; the outermost one writes. Main thread only.
    class Event {
    public:
        explicit Event(const Player& player);
        ~Event();
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;

    private:
        bool opened_ = false;
    };

    // "keyCount": the keys the player owns; 50 on a fresh store.
    [[nodiscard]] int getKeys() const;
    // Stores the key count, 0 when value is negative.
    void setKeys(int value) const;
    // "progressIndex": scenarios of the play order passed, and so the order index of the waiting one.
    [[nodiscard]] int getProgressIndex() const;
    // Stores scenarioIndex + 1 when scenarioIndex is the progress index (a new pass) and says so.
    bool incrementProgressIndex(int scenarioIndex) const;
    // "titleIndex": titles completed; 0 on a fresh store.
    [[nodiscard]] int getTitle() const;
    void setTitle(int index) const;
    // "titleProgressIndex": the place, from 1, of the next new pass within the current title.
    [[nodiscard]] int getTitleProgress() const;
    void setTitleProgress(int index) const;
    // "sound_on": the sound effects switch, on unless 0 is stored.
    void setSoundOn(bool on) const;
    [[nodiscard]] bool getSoundOn() const;
    // "music_on": the music switch, on unless 0 is stored.
    void setMusicOn(bool on) const;
    [[nodiscard]] bool getMusicOn() const;
    // "RateUsShown": the store review flow was offered; only the key's presence counts.
    void setRateUsShown() const;
    [[nodiscard]] bool getRateUsShown() const;
    // "DailyProgress": the daily bonus day (1 to 5) the next popup shows; 1 on a fresh store.
    [[nodiscard]] int GetDailyProgress() const;
    // Stores the day, or 1 when state is above 5 (day 5 is followed by day 1).
    void SetDailyProgress(int state) const;
    // "DBT": stores the moment as the decimal text of its 64-bit binary form.
    void DailyBonusSetTime(const engine::DateTime& dateTime) const;
    // The stored moment: a date written as text, else the binary form; the minimum date-time when
    // absent or unreadable.
    [[nodiscard]] engine::DateTime DailyBonusGetLastTime() const;
    // The int under the key `name` ("RoomItem0", ...), 0 when absent.
    [[nodiscard]] int getItemState(const std::string& name) const;
    void setItemState(const std::string& name, int state) const;

private:
    // The save, or the writes of the event open on it.
    [[nodiscard]] engine::KeyValueStore* save() const;
    [[nodiscard]] int readInt(const char* key, int fallback) const;
    void writeInt(const std::string& key, int value) const;

    engine::KeyValueStore* store_;
};

}  // namespace game
