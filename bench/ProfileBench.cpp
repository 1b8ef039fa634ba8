// Encoding and decoding the save file. The floor of each is the same library work done plainly:
// a JSON dump of a ready document plus Base64 of its bytes, and Base64 decoding plus a JSON
// parse. The ratio printed at the end is what building and reading the record adds on top.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Base64.h"
#include "game/profile/GameData.h"
#include "game/profile/SaveFile.h"

namespace {

fidgo::GameData Profile() {
    fidgo::GameData data;
    data.SoundValue = 0.0f;
    data.MusicValue = 0.75f;
    data.PlayerData.Money = 1234567;
    data.PlayerData.IdLastLevel = 42;
    data.PlayerData.NickName = "Player \xD0\x90\xD0\xBD\xD1\x8F 2024";
    data.PlayerData.CurrentTypeSkin = fidgo::TypeSkinEnum::Skin_7;
    data.PlayerData.UnlockSkins.clear();
    for (int i = 0; i < fidgo::TYPE_SKIN_COUNT; ++i) data.PlayerData.UnlockSkins.push_back(static_cast<fidgo::TypeSkinEnum>(i));
    data.TypeLanguage = fidgo::TypeLanguageEnum::Russian;
    return data;
}

void BM_ProfileEncode(benchmark::State& state) {
    const fidgo::GameData data = Profile();
    for (auto _ : state) benchmark::DoNotOptimize(fidgo::SaveFile::Encode(data));
}
BENCHMARK(BM_ProfileEncode);

void BM_ProfileEncodeFloor(benchmark::State& state) {
    const nlohmann::ordered_json json = Profile().ToJson();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::Base64::Encode(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
    }
}
BENCHMARK(BM_ProfileEncodeFloor);

void BM_ProfileDecode(benchmark::State& state) {
    const std::string file = fidgo::SaveFile::Encode(Profile());
    const fidgo::ProfileFieldReader::ProblemSink sink;
    for (auto _ : state) benchmark::DoNotOptimize(fidgo::SaveFile::Decode(file, sink));
}
BENCHMARK(BM_ProfileDecode);

void BM_ProfileDecodeFloor(benchmark::State& state) {
    const std::string file = fidgo::SaveFile::Encode(Profile());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(*engine::Base64::Decode(file)));
}
BENCHMARK(BM_ProfileDecodeFloor);

// The console report, followed by each benchmark's time over its floor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) _times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* name : {"BM_ProfileEncode", "BM_ProfileDecode"}) {
            const auto measured = _times.find(name);
            const auto floor = _times.find(std::string(name) + "Floor");
            if (measured == _times.end() || floor == _times.end() || floor->second <= 0) continue;
            std::printf("%s / floor: %.2f\n", name, measured->second / floor->second);
        }
    }

private:
    std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
