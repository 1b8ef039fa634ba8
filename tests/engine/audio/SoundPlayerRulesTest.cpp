/*
 * Checks the rules of playing sounds and music: ids, pausing, groups, world changes, the hold and
 * ducking. The rules suite runs its tests on both the silent player and the real mixer through the
 * common SoundPlayer interface. Further tests look at what belongs to one part: recording,
 * settings, resampling, and the mixer's streaming, channels and fallback. ClipDirectory supplies
 * real WAV files and settings by redirecting the global data directory, so it has to exist before
 * a mixer opens and outlive it. Time on the mixer is measured in mixed frames, not by the clock.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/MixerClips.h"
#include "engine/audio/MixerSoundPlayer.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundSettings.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioClip;
using engine::MixerSoundPlayer;
using engine::SoundPlayer;

// These hold names; the samples are in the files of the same names that ClipDirectory writes under
// sounds.
const AudioClip TONE("tone");        // 30 ms
const AudioClip GROUPED("grouped");  // 30 ms, in group "g" of at most two
const AudioClip MUSIC("music");      // 1 s
const AudioClip MUSIC_2("music_2");  // 1 s

// The silent player gets this text parsed directly, while ClipDirectory writes it to
// config/SoundSettings.json for the mixer, so both follow the same group limit.
constexpr const char* SETTINGS = R"({"groups": {"g": 2}, "clips": {"grouped": {"group": "g"}}})";

// Writes 16-bit stereo at 44100 Hz with the same wave on both sides. One second is 44100 frames of
// 4 bytes, 176400 bytes of samples.
void WriteTone(const std::filesystem::path& path, double seconds, double frequency) {
    const auto frames = static_cast<std::uint32_t>(seconds * 44100);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, then the samples follow.
    u32(36 + frames * 4);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(frames * 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
        const auto s = static_cast<std::int16_t>(8000 * std::sin(6.283185307 * frequency * i / 44100.0));
        u16(static_cast<std::uint16_t>(s));
        u16(static_cast<std::uint16_t>(s));
    }
}

// A data directory with four clips and the settings above, for the lifetime of the fixture.
class ClipDirectory {
public:
    // The old data directory is remembered before the body replaces it, so the destructor can put
    // it back.
    ClipDirectory() : _previous(engine::Assets::DataDirectory()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fidgo-sounds-XXXXXX").string();
        _root = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(_root / "sounds");
        std::filesystem::create_directories(_root / "config");
        WriteTone(_root / "sounds" / "tone.wav", 0.03, 880);
        WriteTone(_root / "sounds" / "grouped.wav", 0.03, 660);
        WriteTone(_root / "sounds" / "music.wav", 1.0, 220);
        WriteTone(_root / "sounds" / "music_2.wav", 1.0, 330);
        std::ofstream(_root / "config" / "SoundSettings.json") << SETTINGS;
        engine::Assets::SetDataDirectory(_root);
    }
    ~ClipDirectory() {
        // Put back first, so that the global setting does not point at a directory that is being
        // deleted.
        engine::Assets::SetDataDirectory(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

private:
    std::filesystem::path _previous;
    std::filesystem::path _root;
};

enum class BackendType { Silent, Mixer };

// Gives the test names a readable ending, Silent or Mixer, in place of the parameter's index.
std::string BackendName(const testing::TestParamInfo<BackendType>& info) {
    return info.param == BackendType::Silent ? "Silent" : "Mixer";
}

// The same rules for the silent player and for the real mixer on SDL's disk driver, writing to
// nowhere as fast as it can: a one-shot sound there ends within moments, as it does at once on
// the silent player, and only loops and music last.
class SoundPlayerRulesTest : public testing::TestWithParam<BackendType> {
protected:
    void SetUp() override {
        if (GetParam() == BackendType::Silent) {
            _player = std::make_unique<engine::NullSoundPlayer>(
                engine::SoundSettings::Read(nlohmann::ordered_json::parse(SETTINGS), "test"));
            return;
        }
        ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        // The two variables above have to be set before Open, because SDL reads them when it opens
        // the disk device.
        MixerSoundPlayer::Options options;
        options.driver = "disk";
        // With two channels a test can occupy the whole mixer with two loops.
        options.soundChannels = 2;
        auto mixer = MixerSoundPlayer::Open(options);
        // A non-null mixer is not enough: when the requested driver fails, Open can return one on
        // the dummy device, whose name differs. Skipping here also keeps the test body from
        // running.
        if (!mixer || mixer->DriverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver does not open here";
        // Taken before the move empties the unique_ptr. It stays null on the silent player, which
        // is how Mix tells the two apart.
        _mixer = mixer.get();
        _player = std::move(mixer);
    }

    SoundPlayer& Player() { return *_player; }
    // Waits (for the mixer) until the one-shot `id` has ended.
    bool Ended(int id) {
        // The deadline turns a sound that does not end into a failed check instead of a hanging
        // test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Player().IsPlaying(id) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !Player().IsPlaying(id);
    }
    // Lets the mixer mix `seconds` more of audio.
    void Mix(double seconds) {
        // The silent player has no mixed frames to wait for, and its loops last without them.
        if (_mixer == nullptr) return;
        // The target counts from the frames mixed so far: 0.2 s at 44100 Hz is 8820 more. After 5
        // s the wait gives up without a word, and the caller's next check decides.
        const std::int64_t target = _mixer->MixedFrames() + static_cast<std::int64_t>(seconds * _mixer->Frequency());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (_mixer->MixedFrames() < target && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The frame boundary the player sees once a frame.
    void NextFrame() { Player().Update(1.0f / 60.0f); }

    // Members are destroyed in reverse order, so the player is gone before the directory its music
    // streams from is deleted.
    ClipDirectory _clips;
    std::unique_ptr<SoundPlayer> _player;
    MixerSoundPlayer* _mixer = nullptr;
};

TEST_P(SoundPlayerRulesTest, IdsAreNeverReusedAndAnEndedIdIsInert) {
    // The one-shot must have ended before the loops start, so that its channel is free to be given
    // to one of them.
    const int first = Player().PlaySound(TONE);
    ASSERT_NE(first, -1);
    ASSERT_TRUE(Ended(first));
    // Both channels go to new sounds; the old id must reach neither.
    const int a = Player().PlaySoundLooped(TONE);
    const int b = Player().PlaySoundLooped(TONE);
    EXPECT_GT(a, first);
    EXPECT_GT(b, a);
    // An id that still led to its old channel would pause or stop the loop now playing there.
    for (auto call : {&SoundPlayer::Pause, &SoundPlayer::Stop, &SoundPlayer::Resume}) (Player().*call)(first);
    EXPECT_TRUE(Player().IsPlaying(a));
    EXPECT_TRUE(Player().IsPlaying(b));
    EXPECT_EQ(Player().PlaySound(AudioClip()), -1) << "no clip, no sound";
}

TEST_P(SoundPlayerRulesTest, PauseAndResumeReachOnlyTheirOwnSound) {
    const int loop = Player().PlaySoundLooped(TONE);
    const int other = Player().PlaySoundLooped(TONE);
    Player().Pause(loop);
    // Mixes more than six times the 30 ms of the clip, so the other loop has to have wrapped to be
    // still playing.
    Mix(0.2);
    EXPECT_FALSE(Player().IsPlaying(loop));
    EXPECT_TRUE(Player().IsPlaying(other));
    Player().Resume(loop);
    EXPECT_TRUE(Player().IsPlaying(loop));
    Player().Stop(loop);
    // Stop ends an id for good, unlike Pause: a later Resume finds nothing to bring back.
    Player().Resume(loop);
    EXPECT_FALSE(Player().IsPlaying(loop)) << "a stopped sound does not come back";
    EXPECT_TRUE(Player().IsPlaying(other));
}

TEST_P(SoundPlayerRulesTest, LoopsPlayUntilStoppedAndAGroupKeepsItsNewest) {
    const int loop = Player().PlaySoundLooped(TONE);
    Mix(0.3);  // ten times the clip
    EXPECT_TRUE(Player().IsPlaying(loop));
    Player().Stop(loop);
    EXPECT_FALSE(Player().IsPlaying(loop));

    // The loop above is stopped, so both mixer channels are free for g1 and g2. The group allows
    // two, so starting g3 ends g1.
    const int g1 = Player().PlaySoundLooped(GROUPED);
    const int g2 = Player().PlaySoundLooped(GROUPED);
    const int g3 = Player().PlaySound(GROUPED);
    EXPECT_FALSE(Player().IsPlaying(g1)) << "the oldest of the group gave way";
    EXPECT_TRUE(Player().IsPlaying(g2));
    // g3 is a one-shot and may already be over, so the test asks for its id and not whether it
    // plays.
    ASSERT_NE(g3, -1);
}

TEST_P(SoundPlayerRulesTest, MusicPlaysOnePieceAtATimeApartFromTheSounds) {
    // The last two arguments say whether the piece loops and whether it survives a world change.
    // Both pieces loop, so the first can end here only because the second replaces it.
    const int first = Player().PlayMusic(MUSIC, 1, true, true);
    const int second = Player().PlayMusic(MUSIC_2, 1, true, true);
    EXPECT_FALSE(Player().IsPlaying(first));
    EXPECT_TRUE(Player().IsPlaying(second));

    const int loop = Player().PlaySoundLooped(TONE);
    Player().PauseAllMusic();
    EXPECT_FALSE(Player().IsPlaying(second));
    EXPECT_TRUE(Player().IsPlaying(loop));
    // Paused before the music resumes, to catch a ResumeAllMusic that would wake sounds too.
    Player().Pause(loop);
    Player().ResumeAllMusic();
    EXPECT_TRUE(Player().IsPlaying(second));
    EXPECT_FALSE(Player().IsPlaying(loop)) << "resuming the music leaves a paused sound paused";
    Player().StopAllMusic();
    EXPECT_FALSE(Player().IsPlaying(second));
    Player().Resume(loop);
    EXPECT_TRUE(Player().IsPlaying(loop));
}

TEST_P(SoundPlayerRulesTest, AWorldLoadEndsWhatDoesNotSurviveIt) {
    struct Case {
        const char* name;
        bool keep;
    };
    for (const Case& c : {Case{"music of the world", false}, Case{"music kept across worlds", true}}) {
        SCOPED_TRACE(c.name);
        const int music = Player().PlayMusic(MUSIC, 1, true, c.keep);
        const int loop = Player().PlaySoundLooped(TONE);
        // Looping music survives this call only if it was started with the keep flag; a looped
        // sound has no such choice and ends.
        Player().OnWorldUnload();
        EXPECT_EQ(Player().IsPlaying(music), c.keep);
        EXPECT_FALSE(Player().IsPlaying(loop)) << "a loop has nobody left to stop it";
        // Ends the kept piece, so that no music carries over from a round.
        Player().StopAllMusic();
    }
}

// A sound has two independent reasons to be quiet, its own pause and the hold, and it plays when
// neither applies. The hold takes what started before the current frame. Pause and Resume by id
// still change the sound's own state during the hold, and that state decides what is heard
// afterwards.
TEST_P(SoundPlayerRulesTest, TheHoldResumesExactlyWhatItHeld) {
    const int sounding = Player().PlaySoundLooped(TONE);
    const int pausedBefore = Player().PlayMusic(MUSIC, 1, true, false);
    Player().Pause(pausedBefore);
    // This boundary makes the two sounds above older than the current frame. Without it they would
    // count as started in the same frame as the hold, like the next one, which is let through.
    NextFrame();
    const int thisFrame = Player().PlaySoundLooped(GROUPED);  // the dialog's own sound
    Player().SetSuspended(true);
    EXPECT_FALSE(Player().IsPlaying(sounding));
    EXPECT_TRUE(Player().IsPlaying(thisFrame));
    NextFrame();
    // Started during the hold and so not part of it. With thisFrame it makes two of group "g",
    // which is its limit, so neither pushes the other out.
    const int meanwhile = Player().PlaySoundLooped(GROUPED);
    EXPECT_TRUE(Player().IsPlaying(meanwhile));
    // Removes the sound's own pause and leaves the hold in place, so it becomes audible at the
    // release below.
    Player().Resume(pausedBefore);
    EXPECT_FALSE(Player().IsPlaying(pausedBefore)) << "resumed, but still held";
    // The reverse case: already silent through the hold, it now gains a pause of its own that
    // outlasts the release.
    Player().Pause(sounding);
    Mix(0.1);

    Player().SetSuspended(false);
    EXPECT_TRUE(Player().IsPlaying(pausedBefore));
    EXPECT_FALSE(Player().IsPlaying(sounding)) << "paused by id during the hold";
    EXPECT_TRUE(Player().IsPlaying(meanwhile));
}

INSTANTIATE_TEST_SUITE_P(Backends, SoundPlayerRulesTest, testing::Values(BackendType::Silent, BackendType::Mixer), BackendName);

// Follows the music's volume factor frame by frame. It reaches 0.25 within 0.15 s of the fanfare's
// start; after the stop it is still below 1 at 0.3 s and back there by 0.7 s.
TEST(VoiceSoundPlayerTest, MusicDucksUnderAFanfareAndComesBackSlowly) {
    engine::NullSoundPlayer player(engine::SoundSettings::Read(
        nlohmann::ordered_json::parse(R"({"clips": {"fanfare": {"duckMusic": 0.25}}})"), "test"));
    SoundPlayer& sounds = player;
    sounds.PlayMusic(MUSIC, 1, true, true);
    // Looped because a one-shot ends at once on the silent player and would not hold the music
    // down.
    const int fanfare = sounds.PlaySoundLooped(AudioClip("fanfare"));
    // This clip has no settings, so its factor is the default 1; the lower factor of the fanfare
    // has to win.
    sounds.PlaySoundLooped(AudioClip("other"));
    auto secondsOf = [&player](float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.05 s is 3 frames, even if the float product
        // comes out slightly under 3.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) player.Update(1.0f / 60.0f);
    };
    secondsOf(0.05f);
    EXPECT_GT(player.MusicDuck(), 0.25f);
    EXPECT_LT(player.MusicDuck(), 1.0f);
    secondsOf(0.1f);
    EXPECT_FLOAT_EQ(player.MusicDuck(), 0.25f);
    sounds.Stop(fanfare);
    secondsOf(0.3f);
    EXPECT_GT(player.MusicDuck(), 0.25f);
    EXPECT_LT(player.MusicDuck(), 1.0f) << "back up more slowly than it went down";
    secondsOf(0.4f);
    EXPECT_FLOAT_EQ(player.MusicDuck(), 1.0f);
}

// Recording is on by default. Switching it off keeps the entries made so far and adds no new ones,
// while ids and the playing state go on as before.
TEST(NullSoundPlayerTest, NotRecordingKeepsNothingButPlaysByTheSameRules) {
    engine::NullSoundPlayer player;
    SoundPlayer& sounds = player;
    sounds.PlaySound(AudioClip("before"));
    player.SetRecording(false);
    const int looped = sounds.PlaySoundLooped(AudioClip("loop"));
    const int once = sounds.PlaySound(AudioClip("once"));
    sounds.PlayMusic(MUSIC, 1, true, true);
    EXPECT_EQ(player.PlayedSounds(), std::vector<std::string>{"before"});
    EXPECT_EQ(player.Plays().size(), 1u);
    EXPECT_TRUE(sounds.IsPlaying(looped));
    // A one-shot ends at once on the silent player, whether it is recorded or not.
    EXPECT_FALSE(sounds.IsPlaying(once));
    EXPECT_GE(once, 0) << "started all the same";
}

// A refused field costs only itself and one log entry. Group limits must lie in 1..64, and a limit
// that is absent or refused reads as 0; duckMusic must lie in 0..1 and falls back to 1, which
// leaves the music alone.
TEST(SoundSettingsTest, BadFieldsAreNamedAndLeftAtTheirDefaults) {
    struct Case {
        const char* json;
        const char* error;  // empty: none
        int limit;
        float duck;
    };
    const Case cases[] = {
        {R"({"groups": {"g": 3}, "clips": {"c": {"group": "g", "duckMusic": 0.5}}})", "", 3, 0.5f},
        {R"({"groups": {"g": 0}, "clips": {"c": {"group": "g"}}})", "f.json: groups.g: 0 is outside 1..64", 0, 1.0f},
        {R"({"groups": {"g": "four"}, "clips": {}})", "f.json: groups.g:", 0, 1.0f},
        {R"({"clips": {"c": {"duckMusic": 1.5}}})", "f.json: clips.c.duckMusic: 1.5 is outside 0..1", 0, 1.0f},
        {R"({"clips": []})", "f.json: clips: expected an object", 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Created anew for each case, so the counts below cover that case's messages alone.
        testing_support::LogCapture logs;
        const auto settings = engine::SoundSettings::Read(nlohmann::ordered_json::parse(c.json), "f.json");
        EXPECT_EQ(settings.GroupLimit("g"), c.limit);
        EXPECT_FLOAT_EQ(settings.ForClip("c").duckMusic, c.duck);
        if (*c.error == 0) {
            EXPECT_EQ(logs.Entries().size(), 0u);
        } else {
            // Matching a part of the entry lets the "four" case name the place of the error
            // without fixing the rest of its wording.
            EXPECT_EQ(logs.CountContaining(c.error), 1);
        }
    }
    EXPECT_EQ(engine::SoundSettings().ForClip("unnamed").group, "");
}

TEST(MixerClipsTest, PitchingReadsTheSamplesFasterOrSlower) {
    // Stereo frames whose left side counts up by 100 and whose right side counts down.
    std::vector<std::int16_t> ramp;
    for (int i = 0; i < 9; ++i) {
        ramp.push_back(static_cast<std::int16_t>(i * 100));
        ramp.push_back(static_cast<std::int16_t>(-i * 100));
    }
    struct Case {
        double rate;
        std::vector<std::int16_t> left;
    };
    // Output frame n is read at position n * rate, between two frames by linear interpolation: at
    // rate 1.5, frame 1 lies at 1.5 and gives 150. Output stops at the last input frame, index 8,
    // so rate 2 yields 5 frames and rate 0.5 yields 17.
    const Case cases[] = {
        {2.0, {0, 200, 400, 600, 800}},
        {0.5, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800}},
        {1.5, {0, 150, 300, 450, 600, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The count is in frames, not samples: the ramp holds 18 values for 9 stereo frames.
        const auto out = engine::MixerClips::Resample(ramp.data(), 9, c.rate);
        ASSERT_EQ(out.size(), c.left.size() * 2);
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(out[i * 2], c.left[i]);
            EXPECT_EQ(out[i * 2 + 1], -c.left[i]);
        }
    }
    EXPECT_TRUE(engine::MixerClips::Resample(ramp.data(), 0, 2.0).empty());
}

// A pitched clip is read by the mixer one buffer at a time: any cut into pieces gives the samples
// of the whole.
TEST(MixerClipsTest, PitchedSamplesReadInPiecesAreTheWhole) {
    // The left side is a wave and the right a straight ramp, so swapped sides or a shift by one
    // sample would not go unnoticed.
    std::vector<std::int16_t> clip;
    for (int i = 0; i < 101; ++i) {
        clip.push_back(static_cast<std::int16_t>(std::lround(9000 * std::sin(i * 0.37))));
        clip.push_back(static_cast<std::int16_t>(i * 37 - 2000));
    }
    // 0.5 is exact in binary and the other two are not. Positions that gathered rounding errors
    // from piece to piece could then differ with the cut.
    for (const double rate : {0.5, 0.7937, 1.4983}) {
        const auto whole = engine::MixerClips::Resample(clip.data(), 101, rate);
        const std::size_t frames = engine::MixerClips::PitchedFrames(101, rate);
        ASSERT_EQ(whole.size(), frames * 2);
        // Covers single frames, sizes that need not divide the length, and the whole in one call.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64}, frames}) {
            SCOPED_TRACE(testing::Message() << "rate " << rate << ", pieces of " << piece);
            std::vector<std::int16_t> pieces(frames * 2);
            for (std::size_t first = 0; first < frames; first += piece) {
                // The offset is doubled because a frame has two samples. The last piece is
                // shortened to what is left: 100 frames in pieces of 64 end with one of 36.
                engine::MixerClips::ResampleInto(clip.data(), 101, rate, first, pieces.data() + first * 2,
                                                 std::min(piece, frames - first));
            }
            EXPECT_EQ(pieces, whole);
        }
    }
}

// Its tests open the mixer as a local variable, so it is gone before the clips and the log capture
// of the fixture are destroyed.
class MixerSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    ClipDirectory _clips;
    testing_support::LogCapture _logs;
};

TEST_F(MixerSoundPlayerTest, ASoundThatLostItsChannelStaysEnded) {
    MixerSoundPlayer::Options options;
    options.driver = "disk";
    options.soundChannels = 1;
    auto mixer = MixerSoundPlayer::Open(options);
    if (!mixer || mixer->DriverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver does not open here";
    SoundPlayer& sounds = *mixer;
    const int first = sounds.PlaySoundLooped(TONE);
    const int second = sounds.PlaySoundLooped(TONE);  // the one channel goes to the newer sound
    EXPECT_FALSE(sounds.IsPlaying(first));
    EXPECT_TRUE(sounds.IsPlaying(second));
    // The channel that first had now belongs to second, so neither call may touch it.
    sounds.Resume(first);
    sounds.Stop(first);
    EXPECT_TRUE(sounds.IsPlaying(second));
}

TEST_F(MixerSoundPlayerTest, MusicStreamsFromItsFileAndEndsWithThePiece) {
    // Mixed at the pace of real time: unpaced, the device runs far ahead between a look at its
    // frame count and the question asked after it, and a piece may end in between.
    ::unsetenv("SDL_DISKAUDIODELAY");
    // SetUp sets the delay again, so removing it here does not carry over to the next test of this
    // fixture.
    MixerSoundPlayer::Options options;
    options.driver = "disk";
    auto mixer = MixerSoundPlayer::Open(options);
    if (!mixer || mixer->DriverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver does not open here";
    SoundPlayer& sounds = *mixer;
    const int once = sounds.PlayMusic(MUSIC, 1, false, true);
    auto mixFor = [&mixer](double seconds) {
        const std::int64_t target = mixer->MixedFrames() + static_cast<std::int64_t>(seconds * mixer->Frequency());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (mixer->MixedFrames() < target && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // The two waits add up to 1.3 s, so the checks fall on either side of the end of the
    // one-second piece.
    mixFor(0.8);
    EXPECT_TRUE(sounds.IsPlaying(once)) << "a one-second piece at 0.8 s";
    // Bytes counts the samples of decoded clips; streamed music must add nothing to it.
    EXPECT_EQ(mixer->Clips().Bytes(), 0u) << "no piece decoded whole";
    mixFor(0.5);
    EXPECT_FALSE(sounds.IsPlaying(once)) << "ended with its last samples";

    const int looped = sounds.PlayMusic(MUSIC_2, 1, true, true);
    // Longer than the piece itself, so it must have started over to be still playing.
    mixFor(1.5);
    EXPECT_TRUE(sounds.IsPlaying(looped));
}

TEST_F(MixerSoundPlayerTest, APitchedSoundLastsItsPitchedLengthAndKeepsNoCopy) {
    ::unsetenv("SDL_DISKAUDIODELAY");  // at the pace of real time, as for music
    MixerSoundPlayer::Options options;
    options.driver = "disk";
    auto mixer = MixerSoundPlayer::Open(options);
    if (!mixer || mixer->DriverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver does not open here";
    SoundPlayer& sounds = *mixer;
    const AudioClip second("music");  // 1 s, played here as a sound
    auto mixFor = [&mixer](double seconds) {
        const std::int64_t target = mixer->MixedFrames() + static_cast<std::int64_t>(seconds * mixer->Frequency());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (mixer->MixedFrames() < target && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    struct Case {
        float pitch;
        double stillPlayingAt, endedBy;  // seconds
    };
    // At pitch 2 the one-second clip lasts 0.5 s, between 0.3 and 0.8; at pitch 0.5 it lasts 2 s,
    // between 1.6 and 2.3.
    const Case cases[] = {{2.0f, 0.3, 0.8}, {0.5f, 1.6, 2.3}};
    std::size_t clipBytes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        const int id = sounds.PlaySound(second, 1.0f, c.pitch);
        ASSERT_NE(id, -1);
        // Taken after the first sound has loaded the clip, so the check at the end shows that a
        // second pitch added nothing.
        if (clipBytes == 0) clipBytes = mixer->Clips().Bytes();
        mixFor(c.stillPlayingAt);
        EXPECT_TRUE(sounds.IsPlaying(id));
        // mixFor counts from now, so it gets just the time that remains until endedBy.
        mixFor(c.endedBy - c.stillPlayingAt);
        EXPECT_FALSE(sounds.IsPlaying(id));
    }
    EXPECT_EQ(mixer->Clips().Bytes(), clipBytes) << "the clip's own samples and no pitched copy";
    // 44100 frames of two 16-bit samples are 176400 bytes.
    EXPECT_EQ(clipBytes, std::size_t{44100} * 4);
}

TEST_F(MixerSoundPlayerTest, AMissingClipPlaysNothingAndIsToldOnce) {
    MixerSoundPlayer::Options options;
    options.driver = "disk";
    auto mixer = MixerSoundPlayer::Open(options);
    // No skip is needed without the disk driver: Open then falls back to the silent device, and a
    // clip is missing there just the same.
    ASSERT_NE(mixer, nullptr);
    SoundPlayer& sounds = *mixer;
    EXPECT_EQ(sounds.PlaySound(AudioClip("nowhere")), -1);
    EXPECT_EQ(sounds.PlaySoundLooped(AudioClip("nowhere")), -1);
    EXPECT_EQ(sounds.PlayMusic(AudioClip("nowhere"), 1, true, true), -1);
    // Three attempts through three different calls share one message.
    EXPECT_EQ(_logs.CountContaining("No sound 'nowhere'"), 1);
    EXPECT_NE(sounds.PlaySound(TONE), -1);
}

TEST_F(MixerSoundPlayerTest, WithoutADeviceItPlaysOnTheSilentOneAndSaysSoOnce) {
    MixerSoundPlayer::Options options;
    options.driver = "no-such-driver";
    // The second round shows that falling back again works the same and adds no second message.
    for (int open = 0; open < 2; ++open) {
        auto mixer = MixerSoundPlayer::Open(options);
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ(mixer->DriverName(), "dummy");
        SoundPlayer& sounds = *mixer;
        const int loop = sounds.PlaySoundLooped(TONE);
        EXPECT_TRUE(sounds.IsPlaying(loop)) << "the same bookkeeping on the silent device";
    }
    // None passes too, as when an earlier fallback in the same process has already used up the
    // message.
    EXPECT_LE(_logs.CountContaining("sound plays on a silent device"), 1);
}

}  // namespace
