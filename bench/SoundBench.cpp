// What mixing costs: the share of one core that the audio thread takes per second of sound.
//
// The sounds of the stress level (29 bots popping some forty bubbles a second on screen, the
// player stealing, the match music) are first recorded from a headless match, with the time
// of each; then they are played again through the real mixer on SDL's disk driver, writing to
// /dev/null at the pace of real sound, and the CPU time of everything but this thread is
// divided by the seconds of sound mixed. The floor is the same device with nothing to mix.
// Goal: the stress level's sounds and music under 2% of one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "app/DataDirectory.h"
#include "engine/assets/Assets.h"
#include "engine/audio/MixerSoundPlayer.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/Log.h"
#include "support/MatchSession.h"

namespace {

constexpr std::uint64_t SEED = 7;
constexpr int STRESS_LEVEL = 12;
constexpr double WARM_UP_SECONDS = 20.0;
constexpr double MEASURED_SECONDS = 10.0;
constexpr long MAX_FRAMES = 20000;

struct Play {
    double time;  // seconds from the start of the measured part
    engine::NullSoundPlayer::Played sound;
};

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The stress level's plays over MEASURED_SECONDS of play after the warm-up, and the music that
// sounds through them.
std::vector<Play> RecordStressLevel() {
    std::vector<Play> plays;
    fidgo_bench::MatchSession session(FIDGO_BENCH_DATA_DIR, SEED, STRESS_LEVEL);
    if (!session.IsLaunched()) return plays;
    auto* sounds = dynamic_cast<engine::NullSoundPlayer*>(&engine::SoundPlayer::Get());
    if (sounds == nullptr || !session.PlayFor(WARM_UP_SECONDS, MAX_FRAMES)) return plays;
    for (const auto& played : sounds->Plays()) {
        if (played.music) plays.push_back({0.0, played});
    }
    std::size_t seen = sounds->Plays().size();
    while (!session.IsFinished() && session.PlaySeconds() < WARM_UP_SECONDS + MEASURED_SECONDS) {
        session.Frame();
        for (; seen < sounds->Plays().size(); ++seen) {
            plays.push_back({session.PlaySeconds() - WARM_UP_SECONDS, sounds->Plays()[seen]});
        }
    }
    return plays;
}

// Plays `plays` in real time through the mixer and reports the other threads' CPU per second
// of sound.
void Replay(benchmark::State& state, const std::vector<Play>& plays) {
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::unsetenv("SDL_DISKAUDIODELAY");  // the pace of real sound
    engine::Assets::SetDataDirectory(FIDGO_BENCH_DATA_DIR);
    engine::Assets::SetGeneratedDirectory(fidgo_app::FindGeneratedDirectory());
    engine::MixerSoundPlayer::Options options;
    options.driver = "disk";
    for (auto _ : state) {
        auto mixer = engine::MixerSoundPlayer::Open(options);
        if (!mixer || mixer->DriverName() != "disk") {
            state.SkipWithError("SDL's disk audio driver does not open here");
            return;
        }
        engine::SoundPlayer& player = *mixer;
        player.Update(0);  // past the first frame: audible
        const double rate = mixer->Frequency();
        const std::int64_t start = mixer->MixedFrames();
        const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        std::size_t next = 0;
        double frameTime = 0;
        while (frameTime < MEASURED_SECONDS) {
            // A frame of the game every sixtieth of a second of mixed sound.
            while (static_cast<double>(mixer->MixedFrames() - start) / rate < frameTime) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            for (; next < plays.size() && plays[next].time <= frameTime; ++next) {
                const auto& sound = plays[next].sound;
                const engine::AudioClip clip(sound.clip);
                if (sound.music) {
                    player.PlayMusic(clip, sound.volume, sound.loop, false);
                } else if (sound.loop) {
                    player.PlaySoundLooped(clip, sound.volume);
                } else {
                    player.PlaySound(clip, sound.volume, sound.pitch);
                }
            }
            player.Update(1.0f / 60.0f);
            frameTime += 1.0 / 60.0;
        }
        const double mixed = static_cast<double>(mixer->MixedFrames() - start) / rate;
        const double others = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) -
                              (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
        state.SetIterationTime(mixed);
        state.counters["core_percent"] = 100.0 * others / mixed;
        state.counters["sounds"] = static_cast<double>(next);
    }
}

void BM_MixNothing(benchmark::State& state) { Replay(state, {}); }

void BM_MixStressLevel(benchmark::State& state) {
    engine::Log::SetConsole(false);
    static const std::vector<Play> plays = RecordStressLevel();
    if (plays.empty()) {
        state.SkipWithError("the stress match played no sounds");
        return;
    }
    Replay(state, plays);
}

void BM_MixMusicAlone(benchmark::State& state) {
    engine::Log::SetConsole(false);
    static const std::vector<Play> plays = RecordStressLevel();
    std::vector<Play> music;
    for (const Play& play : plays) {
        if (play.sound.music) music.push_back(play);
    }
    Replay(state, music);
}

}  // namespace

BENCHMARK(BM_MixNothing)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MixMusicAlone)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MixStressLevel)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
