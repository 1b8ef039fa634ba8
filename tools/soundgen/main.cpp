// Writes every sound and piece of music of the game as a WAV file into the directory given on
// the command line: fidgo_soundgen OUTPUT_DIRECTORY [--report] [NAME...]
// With names, only those are made; with --report, each file's length, peak and loudness are
// printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EffectSounds.h"
#include "Mastering.h"
#include "MusicTracks.h"

namespace {

using soundgen::EffectSounds;
using soundgen::Mastering;
using soundgen::MusicTracks;
using soundgen::Wave;

// Chooses the finishing steps in Make: music passes through untouched, an effect has its end
// trimmed and faded, and a loop keeps its ends because they must join.
enum class KindType { Music, Effect, EffectLoop };

// One row of the table. `name` is both the word matched on the command line and the file name
// without its extension, so it has to be unique or one file overwrites another.
struct Clip {
    const char* name;
    KindType kind;
    double loudness;  // dBFS: RMS of the loudest 50 ms for effects; music is mastered by itself
    std::function<Wave()> make;
};

// Used both to set the loudness and to report it, so the printed "loudest" figure can be compared
// with the clip's target.
constexpr double EFFECT_WINDOW_SECONDS = 0.05;
// About 0.891 of full scale.
constexpr double EFFECT_CEILING_DB = -1.0;

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Its order is the order in which files are made.
const std::vector<Clip>& Clips() {
    static const std::vector<Clip> clips = {
        {"music_menu", KindType::Music, 0, &MusicTracks::Menu},
        {"music_arena", KindType::Music, 0, &MusicTracks::Arena},
        {"music_arena_2", KindType::Music, 0, &MusicTracks::ArenaTwo},
        {"pop_1", KindType::Effect, -15, [] { return EffectSounds::Pop(0); }},
        {"pop_2", KindType::Effect, -15, [] { return EffectSounds::Pop(1); }},
        {"pop_3", KindType::Effect, -15, [] { return EffectSounds::Pop(2); }},
        {"steal", KindType::Effect, -14, &EffectSounds::Steal},
        {"jump", KindType::Effect, -15, &EffectSounds::Jump},
        {"land", KindType::Effect, -15, &EffectSounds::Land},
        {"fall", KindType::Effect, -14, &EffectSounds::Fall},
        {"fireworks", KindType::Effect, -13, &EffectSounds::Fireworks},
        {"ultimate_loop", KindType::EffectLoop, -15, &EffectSounds::UltimateLoop},
        {"button_click", KindType::Effect, -16, &EffectSounds::ButtonClick},
        {"toggle", KindType::Effect, -16, &EffectSounds::Toggle},
        {"screen_open", KindType::Effect, -15, &EffectSounds::ScreenOpen},
        {"win", KindType::Effect, -12, &EffectSounds::Win},
        {"fail", KindType::Effect, -13, &EffectSounds::Fail},
        {"coin", KindType::Effect, -15, &EffectSounds::Coin},
        {"cheer", KindType::Effect, -13, &EffectSounds::Cheer},
        {"countdown_tick", KindType::EffectLoop, -15, &EffectSounds::CountdownTick},
        {"rebirth", KindType::Effect, -14, &EffectSounds::Rebirth},
        {"roulette_loop", KindType::EffectLoop, -16, &EffectSounds::RouletteLoop},
        {"buy", KindType::Effect, -13, &EffectSounds::Buy},
    };
    return clips;
}

Wave Make(const Clip& clip) {
    Wave wave = clip.make();
    // Leaves before the loudness step, so the 0 in the music rows is never read as a target.
    if (clip.kind == KindType::Music) return wave;
    if (clip.kind == KindType::Effect) {
        // Trimming goes first because it can move the end of the wave, and the fade must lie on
        // the end that is kept.
        Mastering::TrimTail(wave, 0.02);
        Mastering::FadeOut(wave, 0.005);
    } else {
        // No fade here: it would be heard as a dip at each repeat.
        Mastering::RemoveOffset(wave);
    }
    Mastering::SetLoudness(wave, EFFECT_WINDOW_SECONDS, clip.loudness);
    // Limiting goes last, since the gain that reaches the target loudness can push peaks over the
    // ceiling.
    Mastering::Limit(wave, EFFECT_CEILING_DB);
    return wave;
}

}  // namespace

// Returns 0 on success, 1 as soon as a file cannot be written, leaving the earlier ones in place,
// and 2 for a missing directory argument or when no name matches.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY [--report] [NAME...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    bool report = false;
    std::vector<std::string> only;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--report") {
            report = true;
        } else {
            // Any word other than --report counts as a name. An unknown one goes unnoticed as long
            // as another matches.
            only.push_back(arg);
        }
    }
    // With an error code this call does not throw for a file system error; a directory that could
    // not be made shows up when Write fails to open its file.
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    int written = 0;
    for (const Clip& clip : Clips()) {
        // No names means every clip. The test stands before Make, so skipped clips cost no
        // synthesis.
        if (!only.empty() && std::find(only.begin(), only.end(), clip.name) == only.end()) continue;
        const auto began = std::chrono::steady_clock::now();
        const Wave wave = Make(clip);
        // Covers synthesis and mastering, but not writing the file.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const auto path = directory / (std::string(clip.name) + ".wav");
        if (!wave.Write(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
        if (report) {
            // The levels are measured on the float samples in memory, before Write adds dither and
            // clips.
            std::printf("%-15s %6.2f s  peak %6.1f dB  rms %6.1f dB  loudest %6.1f dB  (made in %.2f s)\n", clip.name,
                        wave.Seconds(), Mastering::Decibels(wave.Peak()), Mastering::Decibels(wave.Rms()),
                        Mastering::Decibels(wave.LoudestRms(EFFECT_WINDOW_SECONDS)), seconds);
        }
    }
    // Reached only when names were given and none matched, as the table is not empty and a failed
    // write has already returned.
    if (written == 0) {
        std::fprintf(stderr, "no such sound\n");
        return 2;
    }
    return 0;
}
