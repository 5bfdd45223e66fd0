// The monkey: every scenario, and the screens and popups around them, played by seeded random
// taps, drags, holds and fast repeats, on a real save. After every step the keys and the progress
// must be valid, and the save file must hold every value the game reads (nothing waits unsaved).
// Run under ASan and UBSan with the rest of the suite; TIBBLE_SOAK_TOUCHES sets the touches per
// scenario (make soak runs many), TIBBLE_SOAK_SEED the seed of the touches.

#include "SoakBudget.h"
#include "engine/core/Random.h"
#include "engine/services/SqliteStore.h"
#include "game/core/Catalogue.h"
#include "game/core/GameManager.h"
#include "tests/game/support/GameHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>

namespace game::test {
namespace {

constexpr const char* kSavedKeys[] = {"keyCount",      "progressIndex", "titleIndex", "titleProgressIndex",
                                      "DailyProgress", "DBT",           "sound_on",   "music_on",
                                      "RateUsShown",   "language"};

// What the save file holds, read as another program would.
std::map<std::string, std::string> savedValues(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM kv", -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return values;
}

// The game's keys and those of the file, as the game reads them.
std::map<std::string, std::string> readValues(engine::KeyValueStore& store,
                                              const std::map<std::string, std::string>& saved) {
    std::set<std::string> keys(std::begin(kSavedKeys), std::end(kSavedKeys));
    for (const auto& entry : saved)
        keys.insert(entry.first);
    std::map<std::string, std::string> values;
    for (const std::string& key : keys) {
        auto value = store.read(key);
        if (!value) continue;
        if (const int* number = std::get_if<int>(&*value))
            values[key] = std::to_string(*number);
        else if (const std::string* text = std::get_if<std::string>(&*value))
            values[key] = *text;
    }
    return values;
}

engine::ServicesConfig onASave(const std::filesystem::path& folder) {
    engine::ServicesConfig config = memoryServices();
    config.dataFolder = folder;
    return config;
}

class Monkey {
public:
    Monkey(GameHarness& h, uint64_t seed) : h_(h), random_(seed) {}

    // One random action somewhere on the screen, then the checks.
    void step() {
        const engine::Vec2 at = point();
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:
            h_.tapScreen(at);
            break;
        case 4:
        case 5: { // a drag, often short, sometimes across the screen
            h_.downScreen(at);
            const engine::Vec2 to =
                pick(0, 1) ? point() : engine::Vec2{at.x + pick(-200, 200), at.y + pick(-200, 200)};
            const int frames = pick(2, 20);
            for (int i = 1; i <= frames; ++i)
                h_.moveScreen(at + (to - at) * (float(i) / float(frames)));
            h_.up();
            break;
        }
        case 6: // a hold
            h_.downScreen(at);
            h_.frames(pick(10, 90));
            h_.up();
            break;
        case 7: // fast repeats on one spot
            for (int i = pick(2, 8); i > 0; --i)
                h_.tapScreen(at);
            break;
        default:
            h_.frames(pick(1, 30));
            break;
        }
        ++touches_;
        check();
    }

    void check() {
        const int progress = h_.player().getProgressIndex();
        ASSERT_GE(h_.player().getKeys(), 0);
        ASSERT_GE(progress, lastProgress_) << "the progress never goes back";
        ASSERT_LE(progress, 48);
        const int title = h_.player().getTitle();
        ASSERT_GE(title, 0);
        ASSERT_LE(title, 3);
        ASSERT_GE(h_.player().getTitleProgress(), 1);
        ASSERT_GE(h_.player().GetDailyProgress(), 1);
        ASSERT_LE(h_.player().GetDailyProgress(), 5);
        lastProgress_ = progress;
        ASSERT_TRUE(h_.store().saving());
        const auto saved = savedValues(file_);
        ASSERT_EQ(saved, readValues(h_.store(), saved)) << "every value the game reads is in the save";
    }

    void useSaveFile(std::filesystem::path file) { file_ = std::move(file); }
    [[nodiscard]] int touches() const { return touches_; }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    engine::Vec2 point() { return {float(pick(0, 1919)), float(pick(0, 1079))}; }

    GameHarness& h_;
    std::mt19937_64 random_;
    std::filesystem::path file_;
    int lastProgress_ = 0;
    int touches_ = 0;
};

std::vector<int> everyScenario(GameHarness& h) {
    std::vector<int> numbers;
    for (const std::string& path : h.engine().resources().allTemplates()) {
        constexpr std::string_view prefix = "Scenarios/Scenario";
        if (!path.starts_with(prefix)) continue;
        const std::string digits = path.substr(prefix.size());
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit))
            numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

TEST(Monkey, EveryScenarioScreenAndPopupSurvivesRandomTouches) {
    const int touchesPerScene = soak::budget("TIBBLE_SOAK_TOUCHES", 6);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tibble-monkey-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        GameHarness h(onASave(folder));
        h.addCamera();
        ASSERT_TRUE(h.loadScene("scenes/main.json").ok());
        h.frames(2);
        Monkey monkey(h, uint64_t(soak::budget("TIBBLE_SOAK_SEED", 20261225)));
        monkey.useSaveFile(folder / engine::storeFileName);
        GameManager* manager = GameManager::instance;
        ASSERT_NE(manager, nullptr);

        // The title screen and whatever the touches open from it: level list, shop, settings, languages.
        for (int i = 0; i < touchesPerScene * 4; ++i)
            ASSERT_NO_FATAL_FAILURE(monkey.step());
        // The daily bonus popup.
        manager->OpenDailyBonus();
        h.frames(2);
        for (int i = 0; i < touchesPerScene * 2; ++i)
            ASSERT_NO_FATAL_FAILURE(monkey.step());

        const std::vector<int>& order = defaultPlayOrder();
        for (int number : everyScenario(h)) {
            SCOPED_TRACE("Scenario" + std::to_string(number));
            auto at = std::find(order.begin(), order.end(), number);
            const int orderIndex = at == order.end() ? 0 : int(at - order.begin());
            if (h.player().getProgressIndex() < orderIndex) h.store().setInt("progressIndex", orderIndex);
            manager = GameManager::instance;
            ASSERT_NE(manager, nullptr);
            engine::Random::seed(uint64_t(number));
            manager->LoadScenario(number, std::min(orderIndex, h.player().getProgressIndex()));
            h.frames(2);
            for (int i = 0; i < touchesPerScene; ++i)
                ASSERT_NO_FATAL_FAILURE(monkey.step());
        }
        std::printf("monkey: %d touches over %zu scenarios and the screens around them\n", monkey.touches(),
                    everyScenario(h).size());
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace game::test
