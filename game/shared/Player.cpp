/*
 * Reads and writes the saved game state as integers and text under fixed keys, with a default for
 * each absent value. Every access goes through save(), which gives the plain store or, while an
 * event is open on that store, the event's transaction. That choice rests on one shared record,
 * gEvent, so separate Player views of the same store see each other's uncommitted writes. The
 * outermost Event creates the transaction and commits it when it is destroyed.
 */
#include "game/shared/Player.h"

#include "engine/core/Scene.h"
#include "engine/services/DateTimeText.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/StoreTransaction.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

namespace game {
namespace {

// The store keys: the game's save format (docs/save-format.md).
constexpr const char* kKeyCount = "keyCount";
constexpr const char* kProgressIndex = "progressIndex";
constexpr const char* kTitleIndex = "titleIndex";
constexpr const char* kTitleProgressIndex = "titleProgressIndex";
constexpr const char* kSoundOn = "sound_on";
constexpr const char* kMusicOn = "music_on";
constexpr const char* kRateUsShown = "RateUsShown";
constexpr const char* kDailyProgress = "DailyProgress";
constexpr const char* kDailyBonusTime = "DBT";

constexpr int kStartKeys = 50;
constexpr int kLastDailyDay = 5;
// The switches are read with -1 so that an absent key reads as on.
constexpr int kSwitchUnset = -1;

// The open event: the save it belongs to and the writes it collects for it.
struct OpenEvent {
    engine::KeyValueStore* save = nullptr;
    std::unique_ptr<engine::StoreTransaction> writes;
    int depth = 0;
};
// Shared by all views, which is why an event opened through one Player also collects the writes of
// another made later on the same store.
OpenEvent gEvent;

// Views of the save that an event is open on read and write through the event.
engine::KeyValueStore* throughEvent(engine::KeyValueStore* save) {
    // Compared by store pointer: a view of a different store bypasses the open event. The null
    // check comes first because gEvent.save is also null when no event is open.
    return save && save == gEvent.save ? gEvent.writes.get() : save;
}

// The whole text as a signed 64-bit decimal number (an optional leading minus, then digits).
std::optional<std::int64_t> parseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // All the text must be used: "-12" gives -12, while "12x", "+12", an empty text and a number
    // beyond 64 bits give nothing.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

Player::Player(const engine::Scene& scene) : store_(scene.system<engine::KeyValueStore>()) {}

Player::Player(engine::KeyValueStore* store) : store_(store) {}

engine::KeyValueStore* Player::save() const { return throughEvent(store_); }

Player::Event::Event(const Player& player) {
    if (!player.store_) return;
    opened_ = true;
    // An inner event only raises the depth and goes on using the outer one's transaction.
    if (gEvent.depth++ > 0) return;
    gEvent.save = player.store_;
    gEvent.writes = std::make_unique<engine::StoreTransaction>(*player.store_);
}

Player::Event::~Event() {
    // Event without a store never raised the depth, so it must not lower it. With two nested
    // events the inner end takes the depth from 2 to 1 and returns; the outer end reaches 0 and
    // commits.
    if (!opened_ || --gEvent.depth > 0) return;
    gEvent.writes->commit();
    gEvent.writes.reset();
    // Cleared along with the writes; if it stayed set, throughEvent() would hand out the null
    // transaction to later views of this store.
    gEvent.save = nullptr;
}

int Player::readInt(const char* key, int fallback) const {
    return save() ? save()->getInt(key, fallback) : fallback;
}

void Player::writeInt(const std::string& key, int value) const {
    if (store_) save()->setInt(key, value);
}

int Player::getKeys() const {
    return readInt(kKeyCount, kStartKeys);
}
void Player::setKeys(int value) const {
    writeInt(kKeyCount, value < 0 ? 0 : value);
}

int Player::getProgressIndex() const {
    return readInt(kProgressIndex, 0);
}

bool Player::incrementProgressIndex(int scenarioIndex) const {
    // Replaying an earlier scenario changes nothing. With 3 stored, passing scenario 3 stores 4
    // and returns true, while passing scenario 1 returns false.
    if (scenarioIndex != getProgressIndex()) return false;
    writeInt(kProgressIndex, scenarioIndex + 1);
    return true;
}

int Player::getTitle() const {
    return readInt(kTitleIndex, 0);
}
void Player::setTitle(int index) const {
    writeInt(kTitleIndex, index);
}
int Player::getTitleProgress() const {
    return readInt(kTitleProgressIndex, 1);
}
void Player::setTitleProgress(int index) const {
    writeInt(kTitleProgressIndex, index);
}

void Player::setSoundOn(bool on) const {
    writeInt(kSoundOn, on ? 1 : 0);
}
bool Player::getSoundOn() const {
    // An absent key reads as -1, which is not 0, so a fresh save has sound on.
    return readInt(kSoundOn, kSwitchUnset) != 0;
}
void Player::setMusicOn(bool on) const {
    writeInt(kMusicOn, on ? 1 : 0);
}
bool Player::getMusicOn() const {
    return readInt(kMusicOn, kSwitchUnset) != 0;
}

void Player::setRateUsShown() const {
    writeInt(kRateUsShown, 1);
}
bool Player::getRateUsShown() const {
    return save() && save()->hasKey(kRateUsShown);
}

int Player::GetDailyProgress() const {
    return readInt(kDailyProgress, 1);
}
void Player::SetDailyProgress(int state) const {
    // Day 5 is stored as it is and 6 becomes 1. Only the upper end is checked; a value below 1 is
    // stored unchanged.
    writeInt(kDailyProgress, state <= kLastDailyDay ? state : 1);
}

void Player::DailyBonusSetTime(const engine::DateTime& dateTime) const {
    if (store_) save()->setString(kDailyBonusTime, std::to_string(dateTime.toBinary()));
}

engine::DateTime Player::DailyBonusGetLastTime() const {
    // An absent key yields the minimum date in the same text form the game writes, so it takes the
    // same decoding path as a stored one.
    const std::string minimum = std::to_string(engine::DateTime::minValue().toBinary());
    const std::string text = save() ? save()->getString(kDailyBonusTime, minimum) : minimum;
    // A date written out as text (a save edited by hand) comes first; the game writes the number.
    if (auto written = engine::parseDateTime(text)) return *written;
    if (auto binary = parseInt64(text))
        if (auto decoded = engine::DateTime::fromBinary(*binary)) return *decoded;
    return engine::DateTime::minValue();
}

int Player::getItemState(const std::string& name) const {
    return save() ? save()->getInt(name, 0) : 0;
}
void Player::setItemState(const std::string& name, int state) const {
    // The name is the store key itself, shared with the fixed keys above, so an item must not be
    // named like one of them.
    writeInt(name, state);
}

}  // namespace game
