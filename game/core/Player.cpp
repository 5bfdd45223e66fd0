/*
 * All reads and writes go through one store pointer, and an Event works by swapping that pointer
 * for a transaction over the real store. The accessors therefore need no knowledge of events:
 * inside one they read and write the transaction, outside it the store itself. A depth counter
 * lets events nest, with the outermost one committing and putting the real store back. Defaults
 * are supplied at each read and are not written.
 */
#include "game/core/Player.h"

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
// A changed key text would read as absent in existing saves; here that would send the player back
// to scenario 0.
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

// Not owned. Null until useStore is called, and pointing at the open transaction while an event
// lives.
engine::KeyValueStore* gStore = nullptr;
// The open event's writes, and the store they go to when it ends.
std::unique_ptr<engine::StoreTransaction> gEvent;
engine::KeyValueStore* gEventStore = nullptr;
int gEventDepth = 0;

int readInt(const char* key, int fallback) {
    return gStore ? gStore->getInt(key, fallback) : fallback;
}

void writeInt(const std::string& key, int value) {
    if (gStore) gStore->setInt(key, value);
}

// The whole text as a signed 64-bit decimal number (an optional leading minus, then digits).
std::optional<std::int64_t> parseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Overflow sets ec, and a stop before the end rejects trailing characters: "12a" parses 12 but
    // leaves "a", so the result is empty.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Call it outside events: the end of an open event puts back the store it began with, replacing
// one set in between.
void Player::useStore(engine::KeyValueStore* store) {
    gStore = store;
}
engine::KeyValueStore* Player::store() {
    return gStore;
}

Player::Event::Event() {
    // The depth rises even when there is no store, because the destructor lowers it in every case.
    // Outer and inner events take it 0, 1, 2 and back; only the step from 0 opens a transaction
    // and only the return to 0 commits.
    if (gEventDepth++ > 0 || !gStore) return;
    gEventStore = gStore;
    gEvent = std::make_unique<engine::StoreTransaction>(*gStore);
    gStore = gEvent.get();
}

Player::Event::~Event() {
    if (--gEventDepth > 0 || !gEvent) return;
    gEvent->commit();
    // The pointer goes back to the real store before the transaction is destroyed, so gStore is
    // not left dangling.
    gStore = gEventStore;
    gEvent.reset();
}

int Player::getKeys() {
    return readInt(kKeyCount, kStartKeys);
}
void Player::setKeys(int value) {
    writeInt(kKeyCount, value < 0 ? 0 : value);
}

int Player::getProgressIndex() {
    return readInt(kProgressIndex, 0);
}

bool Player::incrementProgressIndex(int scenarioIndex) {
    // With progress 5, passing scenario 5 stores 6 and returns true; replaying 3 or passing 7
    // changes nothing and returns false.
    if (scenarioIndex != getProgressIndex()) return false;
    writeInt(kProgressIndex, scenarioIndex + 1);
    return true;
}

int Player::getTitle() {
    return readInt(kTitleIndex, 0);
}
void Player::setTitle(int index) {
    writeInt(kTitleIndex, index);
}
int Player::getTitleProgress() {
    return readInt(kTitleProgressIndex, 1);
}
void Player::setTitleProgress(int index) {
    writeInt(kTitleProgressIndex, index);
}

void Player::setSoundOn(bool on) {
    writeInt(kSoundOn, on ? 1 : 0);
}
bool Player::getSoundOn() {
    return readInt(kSoundOn, kSwitchUnset) != 0;
}
void Player::setMusicOn(bool on) {
    writeInt(kMusicOn, on ? 1 : 0);
}
bool Player::getMusicOn() {
    return readInt(kMusicOn, kSwitchUnset) != 0;
}

void Player::setRateUsShown() {
    writeInt(kRateUsShown, 1);
}
bool Player::getRateUsShown() {
    return gStore && gStore->hasKey(kRateUsShown);
}

int Player::GetDailyProgress() {
    return readInt(kDailyProgress, 1);
}
void Player::SetDailyProgress(int state) {
    // A caller can pass the current day plus one: 5 + 1 = 6 is stored as 1.
    writeInt(kDailyProgress, state <= kLastDailyDay ? state : 1);
}

void Player::DailyBonusSetTime(const engine::DateTime& dateTime) {
    if (gStore) gStore->setString(kDailyBonusTime, std::to_string(dateTime.toBinary()));
}

engine::DateTime Player::DailyBonusGetLastTime() {
    const std::string minimum = std::to_string(engine::DateTime::minValue().toBinary());
    const std::string text = gStore ? gStore->getString(kDailyBonusTime, minimum) : minimum;
    // A date written out as text (a save edited by hand) comes first; the game writes the number.
    if (auto written = engine::parseDateTime(text)) return *written;
    // Text that is no number and a number that is no valid date both fall through to the minimum.
    if (auto binary = parseInt64(text))
        if (auto decoded = engine::DateTime::fromBinary(*binary)) return *decoded;
    return engine::DateTime::minValue();
}

int Player::getItemState(const std::string& name) {
    return gStore ? gStore->getInt(name, 0) : 0;
}
void Player::setItemState(const std::string& name, int state) {
    // Item names share the key space with the fixed keys above, so a name such as "keyCount" would
    // overwrite the key count.
    writeInt(name, state);
}

}  // namespace game
