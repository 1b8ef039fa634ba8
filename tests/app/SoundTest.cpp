#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HostFixture.h"
#include "support/ScopedEnvironment.h"
#include "app/DemoPilot.h"
#include "app/MatchFlow.h"
#include "engine/audio/MixerSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoObject.h"
#include "game/profile/DataManager.h"

namespace app_test {
namespace {

using engine::SoundPlayer;
using fidgo::DataManager;

using testing_support::ScopedEnvironment;

class SoundTest : public HostFixture {};

TEST_F(SoundTest, TheSettingsAreHeardAtOnceAndSurviveARestart) {
    struct Case {
        float sound, music;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0.5f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.sound << " " << c.music);
        LaunchToMenu();
        DataManager::Instance()->SetSoundValue(c.sound, true);
        DataManager::Instance()->SetMusicValue(c.music, true);
        EXPECT_EQ(SoundPlayer::Get().GlobalSoundVolume(), c.sound);
        EXPECT_EQ(SoundPlayer::Get().GlobalMusicVolume(), c.music);

        Restart();
        LaunchToMenu();  // past the consent gate, the store has read the profile
        EXPECT_EQ(SoundPlayer::Get().GlobalSoundVolume(), c.sound);
        EXPECT_EQ(SoundPlayer::Get().GlobalMusicVolume(), c.music);
    }
}

TEST_F(SoundTest, WhileTheGameStandsStillItsSoundsHold) {
    LaunchToMenu();
    const int music = fidgo::GameManager::Instance()->IdMusic();
    ASSERT_TRUE(SoundPlayer::Get().IsPlaying(music));
    engine::Time::SetTimeScale(0);  // as the exit dialog and a video break do
    const int dialog = SoundPlayer::Get().PlaySoundLooped(engine::AudioClip("countdown_tick"));
    Frames(1);
    EXPECT_FALSE(SoundPlayer::Get().IsPlaying(music));
    EXPECT_TRUE(SoundPlayer::Get().IsPlaying(dialog)) << "started in the frame that stood the game still";
    Frames(10);
    EXPECT_FALSE(SoundPlayer::Get().IsPlaying(music));
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_TRUE(SoundPlayer::Get().IsPlaying(music));
}

// The mixer's real output, captured by SDL's disk driver while a seeded match is played at the
// speed of the sound (each frame waits for its sixtieth of a second of mixing), then cut into
// the stretches between the moments the settings changed.
class MixCaptureTest : public SoundTest {
protected:
    static constexpr int RATE = 44100;

    void SetUp() override {
        SoundTest::SetUp();
        _file = std::filesystem::temp_directory_path() / ("fidgo-mix-" + std::to_string(::getpid()) + ".raw");
        _driver.emplace("SDL_AUDIODRIVER", "disk");
        _output.emplace("SDL_DISKAUDIOFILE", _file.string());
        fidgo_app::GameHost::Options options;
        options.sound = true;
        Restart(options);
        _mixer = dynamic_cast<engine::MixerSoundPlayer*>(&SoundPlayer::Get());
        if (_mixer == nullptr || _mixer->DriverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver does not open here";
    }
    void TearDown() override {
        if (_pilot) Host().Engine().RemoveSystem(&*_pilot);
        SoundTest::TearDown();
        std::error_code ec;
        std::filesystem::remove(_file, ec);
    }

    // Runs `seconds` of the game, each frame waiting for its share of the mix.
    void Play(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Host().Frame();
            ++_frames;
            const std::int64_t due = _frames * RATE / 60;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (_mixer->MixedFrames() < due && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    std::int64_t Mark() const { return _mixer->MixedFrames(); }
    void StartPilot() {
        _pilot.emplace();
        Host().Engine().AddSystem(&*_pilot);
    }
    // The capture, once the mixer has closed: interleaved 16-bit stereo.
    std::vector<std::int16_t> Capture() {
        Restart();  // closes the device and its file
        std::ifstream in(_file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    std::filesystem::path _file;
    std::optional<ScopedEnvironment> _driver, _output;
    engine::MixerSoundPlayer* _mixer = nullptr;
    std::optional<fidgo_app::DemoPilot> _pilot;
    std::int64_t _frames = 0;
};

// Loudness of stretches of the capture, in dBFS.
struct Stretch {
    std::int64_t from, to;  // frames

    // Each window's RMS, for windows of `seconds`.
    std::vector<double> Windows(const std::vector<std::int16_t>& samples, double seconds) const {
        std::vector<double> levels;
        const auto window = static_cast<std::int64_t>(seconds * 44100);
        for (std::int64_t start = from; start + window <= to; start += window) {
            double sum = 0;
            for (std::int64_t f = start; f < start + window; ++f) {
                for (int c = 0; c < 2; ++c) {
                    const double s = samples[static_cast<std::size_t>(f * 2 + c)] / 32768.0;
                    sum += s * s;
                }
            }
            levels.push_back(10 * std::log10(sum / (2.0 * static_cast<double>(window)) + 1e-12));
        }
        return levels;
    }
    // The largest change from one sample to the next.
    int Step(const std::vector<std::int16_t>& samples) const {
        int step = 0;
        for (std::int64_t i = from * 2 + 2; i < to * 2; ++i) {
            step = std::max(step, std::abs(samples[static_cast<std::size_t>(i)] - samples[static_cast<std::size_t>(i - 2)]));
        }
        return step;
    }
    int Peak(const std::vector<std::int16_t>& samples) const {
        int peak = 0;
        for (std::int64_t i = from * 2; i < to * 2; ++i) peak = std::max(peak, std::abs(int{samples[static_cast<std::size_t>(i)]}));
        return peak;
    }
};

TEST_F(MixCaptureTest, TheMixOfASeededMatchFollowsTheSwitchesTheHoldAndTheMasterVolume) {
    // After each change the mix gets a tenth of a second to follow (a buffer or two).
    constexpr std::int64_t SETTLE = RATE / 10;
    engine::Random::Seed(11);
    ASSERT_TRUE(RunUntil([] { return fidgo_app::MatchFlow::CanPlay(); }, 120));
    DataManager* store = DataManager::Instance();

    // The menu: its music while the switch is on, nothing at all while it is off. The screens'
    // own sounds are not what this listens for: the sound switch stays off until Play (that the
    // arena is silent behind the menu, the bubbles' tests show).
    store->SetSoundValue(0, false);
    store->SetMusicValue(1, false);
    const std::int64_t menuMusic = Mark();
    Play(0.6);
    // The exit dialog stands the game still: the music holds, without a click.
    engine::Time::SetTimeScale(0);
    const std::int64_t held = Mark();
    Play(0.3);
    engine::Time::SetTimeScale(1);
    const std::int64_t released = Mark();
    Play(0.3);
    store->SetMusicValue(0, false);
    const std::int64_t menuQuiet = Mark();
    Play(0.5);

    // Play, music off: the pops of the first bubbles.
    StartPilot();
    store->SetSoundValue(1, false);
    fidgo_app::MatchFlow::Play();
    const long popsBefore = fidgo::FidgoObject::PopCount();
    const std::int64_t playQuiet = Mark();
    Play(1.5);
    const long pops = fidgo::FidgoObject::PopCount() - popsBefore;

    // Music on again, in the match.
    store->SetMusicValue(1, false);
    const std::int64_t playMusic = Mark();
    Play(0.6);

    // A video break: everything silent.
    SoundPlayer::Get().SetMasterVolume(0);
    const std::int64_t master = Mark();
    Play(0.5);
    const std::int64_t end = Mark();

    const auto samples = Capture();
    ASSERT_GE(samples.size(), static_cast<std::size_t>(end * 2)) << "the disk driver wrote what was mixed";
    const Stretch menuWithMusic{menuMusic + SETTLE, held};
    const Stretch holding{held + SETTLE, released};
    const Stretch resumed{released + SETTLE, menuQuiet};
    const Stretch menuSilent{menuQuiet + SETTLE, playQuiet};
    const Stretch popsAlone{playQuiet + SETTLE, playMusic};
    const Stretch matchWithMusic{playMusic + SETTLE, master};
    const Stretch silenced{master + SETTLE, end};

    for (double level : menuWithMusic.Windows(samples, 0.1)) EXPECT_GT(level, -40) << "the menu music, every tenth of a second";
    EXPECT_EQ(holding.Peak(samples), 0) << "held while the game stands still";
    for (double level : resumed.Windows(samples, 0.1)) EXPECT_GT(level, -40) << "and back when it runs again";
    // Going silent and coming back both glide: from one sample to the next the mix moves by
    // well under the music's own largest step (a cut would jump by the music's whole height).
    std::int64_t silent = released;  // where the silence of the hold begins
    while (silent > held && samples[static_cast<std::size_t>(silent * 2 - 2)] == 0) --silent;
    const Stretch holdStart{silent - RATE / 500, silent + 1};
    std::int64_t back = released;
    while (back < menuQuiet && samples[static_cast<std::size_t>(back * 2)] == 0) ++back;
    const Stretch comingBack{back, back + RATE / 500};
    EXPECT_LT(holdStart.Step(samples), menuWithMusic.Step(samples) / 2) << "the music holds without a click";
    EXPECT_LT(comingBack.Step(samples), menuWithMusic.Step(samples) / 2) << "and comes back without one";
    EXPECT_EQ(menuSilent.Peak(samples), 0) << "the music switch off: nothing";

    ASSERT_GT(pops, 0) << "the seeded match popped bubbles";
    const auto popWindows = popsAlone.Windows(samples, 0.02);
    ASSERT_FALSE(popWindows.empty());
    EXPECT_GT(*std::max_element(popWindows.begin(), popWindows.end()), -35) << "pops are heard";
    // The music never drops below -40 dB (above); here the pops' tails die away between them. How
    // many gaps fall in the stretch depends on how fast a loaded machine plays the match, so only
    // their presence is asked for.
    EXPECT_LT(*std::min_element(popWindows.begin(), popWindows.end()), -50) << "between the pops, no music";

    for (double level : matchWithMusic.Windows(samples, 0.1)) EXPECT_GT(level, -40) << "the match music";
    EXPECT_EQ(silenced.Peak(samples), 0) << "the master volume at 0";

    const Stretch whole{0, end};
    EXPECT_LT(whole.Peak(samples), 32767) << "nothing clipped";
}

}  // namespace
}  // namespace app_test
