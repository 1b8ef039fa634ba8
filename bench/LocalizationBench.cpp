// Text lookups through the localisation manager (the shipped table, English), next to the floor:
// a plain hash map from the same keys to the same texts.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/localization/DLocalizationManager.h"

namespace {

// Both benchmarks look up this same list: 10 fixed keys and 30 numbered ones, so one iteration
// counts as 40 items.
std::vector<std::string> Keys() {
    std::vector<std::string> keys = {"name_player", "title_win", "title_lose", "video_failed", "video_skipped",
                                     "message_not_enough_money", "n_1", "n_2", "n_3", "n_4"};
    for (int i = 1; i <= 30; ++i) keys.push_back("name_" + std::to_string(i));
    return keys;
}

void BM_LocalizationLookup(benchmark::State& state) {
    engine::Log::SetConsole(false);
    // The data directory and the language are set before the manager is first asked for, so that
    // its texts come from this table in English.
    engine::Assets::SetDataDirectory(FIDGO_BENCH_DATA_DIR);
    engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
    engine::Engine engine;
    engine.RegisterWorld("bench", [] {});
    engine.LoadWorldNow("bench");
    fidgo::DLocalizationManager* texts = fidgo::DLocalizationManager::Instance();
    const auto keys = Keys();
    // Adding up the sizes gives each lookup a used result; DoNotOptimize below then keeps the sum
    // alive.
    std::size_t total = 0;
    for (auto _ : state) {
        for (const auto& key : keys) total += texts->GetLocalText(key).size();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_LocalizationLookup);

void BM_HashMapFloor(benchmark::State& state) {
    const auto keys = Keys();
    std::unordered_map<std::string, std::string> map;
    for (const auto& key : keys) map.emplace(key, "Text of " + key);
    std::size_t total = 0;
    for (auto _ : state) {
        // The result of find is used without a check because the map was filled from these same
        // keys. The temporary string adds the cost of copying the text to that of finding it.
        for (const auto& key : keys) total += std::string(map.find(key)->second).size();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_HashMapFloor);

}  // namespace

BENCHMARK_MAIN();
