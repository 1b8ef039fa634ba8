/*
 * Checks which WAV files MusicStream opens and what it hands out at the end of a piece, in a loop
 * and without one. WriteWav builds a small file from a WavShape, with samples that tell their own
 * frame number. The fixture writes it into a directory of its own, and Left reads frames back as a
 * list of those numbers. A wrong start, a skipped frame or a missed wrap therefore shows directly
 * in the compared values.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/MusicStream.h"

namespace {

using engine::MusicStream;

// The defaults describe a file that streams at 44100 Hz; a case overrides just the field it is
// about.
struct WavShape {
    std::uint16_t format = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    bool listChunk = false;       // an extra chunk before the samples, as editors write
    std::uint32_t claimed = 0;    // the data chunk's size; 0: the true one
};

// `frames` stereo frames whose left sample is the frame's number and right its negation.
void WriteWav(const std::filesystem::path& path, std::uint32_t frames, const WavShape& shape) {
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes as they lie in memory, which gives the little-endian order of WAV
    // on a little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // 100 frames of stereo 16-bit give 100 * 2 * 16 / 8 = 400 bytes.
    const std::uint32_t bytes = frames * shape.channels * shape.bits / 8;
    out.write("RIFF", 4);
    u32(36 + bytes + (shape.listChunk ? 13 : 0));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(shape.format);
    u16(shape.channels);
    u32(shape.rate);
    u32(shape.rate * shape.channels * shape.bits / 8);
    u16(static_cast<std::uint16_t>(shape.channels * shape.bits / 8));
    u16(shape.bits);
    if (shape.listChunk) {
        out.write("LIST", 4);
        u32(5);
        out.write("abcde\0", 6);  // an odd size is padded to an even one
    }
    out.write("data", 4);
    u32(shape.claimed != 0 ? shape.claimed : bytes);
    // Four bytes go out per step, which is one frame in stereo 16-bit. Other shapes still get as
    // many bytes as the header states, but their frames no longer match the numbers: 100 mono
    // frames are 200 bytes, so 50 steps.
    for (std::uint32_t i = 0; i < bytes / 4; ++i) {
        u16(static_cast<std::uint16_t>(i));
        u16(static_cast<std::uint16_t>(-static_cast<std::int16_t>(i)));
    }
}

class MusicStreamTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "fidgo-music-XXXXXX").string();
        _root = ::mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    // The path is the same for every call, so a second Write replaces the file of the first.
    std::filesystem::path Write(std::uint32_t frames, const WavShape& shape = {}) {
        const auto path = _root / "music.wav";
        WriteWav(path, frames, shape);
        return path;
    }
    static std::vector<std::int16_t> Left(MusicStream& stream, std::size_t frames, bool loop) {
        // Filled with 99 so that samples Read leaves untouched do not pass for silence.
        std::vector<std::int16_t> samples(frames * 2, 99);
        stream.Read(samples.data(), frames, loop);
        std::vector<std::int16_t> left;
        for (std::size_t i = 0; i < frames; ++i) left.push_back(samples[i * 2]);
        return left;
    }

    std::filesystem::path _root;
};

TEST_F(MusicStreamTest, OnlyTheMixersOwnFormatStreams) {
    struct Case {
        const char* what;
        WavShape shape;
        int rate;
        bool streams;
    };
    const Case cases[] = {
        {"stereo 16-bit at the rate", {}, 44100, true},
        {"with a chunk before the samples", {.listChunk = true}, 44100, true},
        {"another rate", {}, 48000, false},
        {"mono", {.channels = 1}, 44100, false},
        {"8-bit", {.bits = 8}, 44100, false},
        {"floating point", {.format = 3, .bits = 32}, 44100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MusicStream stream;
        EXPECT_EQ(stream.Open(Write(100, c.shape), c.rate), c.streams);
        EXPECT_EQ(stream.IsOpen(), c.streams);
        if (c.streams) {
            EXPECT_EQ(stream.Frames(), 100u);
            // Starting at 0 shows that the extra chunk was skipped together with its padding byte;
            // one byte off would garble the numbers.
            EXPECT_EQ(Left(stream, 3, false), (std::vector<std::int16_t>{0, 1, 2}));
        }
    }
    MusicStream stream;
    EXPECT_FALSE(stream.Open(_root / "missing.wav", 44100));
    std::ofstream(_root / "text.wav") << "not a sound at all";
    EXPECT_FALSE(stream.Open(_root / "text.wav", 44100));
    // The header is well formed here, but with no frames there is nothing to play or to loop.
    EXPECT_FALSE(stream.Open(Write(0), 44100)) << "no samples";
}

TEST_F(MusicStreamTest, ALoopStartsOverAndAnEndIsSilent) {
    MusicStream stream;
    ASSERT_TRUE(stream.Open(Write(5), 44100));
    // One Read may wrap more than once: 12 frames out of 5 are two full passes and frames 0 and 1.
    EXPECT_EQ(Left(stream, 12, true), (std::vector<std::int16_t>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}));
    // Opening again on the same stream starts from frame 0, although the last read stopped after
    // frame 1.
    ASSERT_TRUE(stream.Open(Write(5), 44100));
    EXPECT_EQ(Left(stream, 3, false), (std::vector<std::int16_t>{0, 1, 2}));
    // The position carries over between reads: frames 3 and 4 are left, and the other two are
    // filled with zeros.
    EXPECT_EQ(Left(stream, 4, false), (std::vector<std::int16_t>{3, 4, 0, 0})) << "silence past the end";
    EXPECT_EQ(Left(stream, 2, false), (std::vector<std::int16_t>{0, 0}));
}

TEST_F(MusicStreamTest, AFileShorterThanItsHeaderSaysPlaysWhatItHas) {
    MusicStream stream;
    // The header claims 1000 bytes, or 250 frames, while the file holds 16 bytes, or 4 frames. The
    // loop has to wrap at the real end.
    ASSERT_TRUE(stream.Open(Write(4, {.claimed = 1000}), 44100));
    EXPECT_EQ(stream.Frames(), 4u);
    EXPECT_EQ(Left(stream, 10, true), (std::vector<std::int16_t>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
}

}  // namespace
