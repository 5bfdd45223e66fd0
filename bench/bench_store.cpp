// The key-value store as the game uses it: one committed write per call, reads straight from the
// store (Player caches nothing). SQLite on a temporary file against the in-memory store.

#include "engine/core/Log.h"
#include "engine/services/DateTime.h"
#include "engine/services/MemoryStore.h"
#include "engine/services/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>

using namespace engine;

namespace {

// A store file in a fresh temporary folder, removed afterwards.
struct TempStore {
    std::filesystem::path folder;
    std::unique_ptr<KeyValueStore> store;

    TempStore() {
        static const int quiet =
            Log::addSink([](std::string_view) {});  // keep "STORE:" lines out of the table
        (void)quiet;
        std::string pattern = (std::filesystem::temp_directory_path() / "tibble-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        store = SqliteStore::open(folder / storeFileName);
    }
    ~TempStore() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
};

std::unique_ptr<KeyValueStore> memoryStore() {
    return std::make_unique<MemoryStore>();
}

void BM_SqliteSetInt(benchmark::State& state) {
    TempStore t;
    int value = 0;
    for (auto _ : state)
        t.store->setInt("keyCount", ++value);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteSetIntManyKeys(benchmark::State& state) {
    TempStore t;
    int value = 0;
    for (auto _ : state) {
        ++value;
        t.store->setInt("RoomItem" + std::to_string(value % 1000), value);
    }
}
BENCHMARK(BM_SqliteSetIntManyKeys);

void BM_SqliteSetDailyBonusTime(benchmark::State& state) {
    TempStore t;
    DateTime opened = DateTime::now();
    for (auto _ : state) {
        opened = opened + TimeSpan::fromHours(24);  // a new value each time, as every opening writes
        t.store->setString("DBT", std::to_string(opened.toBinary()));
    }
}
BENCHMARK(BM_SqliteSetDailyBonusTime);

void BM_SqliteGetInt(benchmark::State& state) {
    TempStore t;
    t.store->setInt("keyCount", 80);
    for (auto _ : state)
        benchmark::DoNotOptimize(t.store->getInt("keyCount", 50));
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteGetAbsentKey(benchmark::State& state) {
    TempStore t;
    for (auto _ : state)
        benchmark::DoNotOptimize(t.store->getInt("RateUsShown", -1));
}
BENCHMARK(BM_SqliteGetAbsentKey);

void BM_SqliteOpen(benchmark::State& state) {
    TempStore t;
    for (int i = 0; i < 200; ++i)
        t.store->setInt("RoomItem" + std::to_string(i), i);
    t.store.reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(SqliteStore::open(t.folder / storeFileName));
}
BENCHMARK(BM_SqliteOpen);

void BM_MemorySetInt(benchmark::State& state) {
    auto store = memoryStore();
    int value = 0;
    for (auto _ : state)
        store->setInt("keyCount", ++value);
}
BENCHMARK(BM_MemorySetInt);

void BM_MemoryGetInt(benchmark::State& state) {
    auto store = memoryStore();
    store->setInt("keyCount", 80);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getInt("keyCount", 50));
}
BENCHMARK(BM_MemoryGetInt);

}  // namespace

BENCHMARK_MAIN();
