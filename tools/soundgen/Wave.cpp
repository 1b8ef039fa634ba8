/*
 * Keeps stereo sound as two float channels of equal length, mixes into them, measures them and
 * saves them as a WAV file. AddPanned and Mix both end in Add, which alone decides whether a frame
 * outside the buffer is dropped or wrapped. Mixing never clamps, so sums may pass 1 until Write
 * clips them to 16 bits; any change of level has to come before that.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {
namespace {

// RIFF numbers are little-endian; shifting gives that order on any host: 44100 (0xAC44) becomes 44
// AC 00 00.
void PutU32(std::ofstream& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    out.write(bytes, 4);
}

void PutU16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    out.write(bytes, 2);
}

}  // namespace

// A negative length gives an empty wave; cast straight to size_t it would ask for a huge buffer.
Wave Wave::OfSeconds(double seconds) { return Wave(static_cast<std::size_t>(std::max<std::int64_t>(0, FrameAt(seconds)))); }

std::int64_t Wave::FrameAt(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * RATE)); }

void Wave::Add(std::int64_t frame, float left, float right, bool wrap) {
    const auto size = static_cast<std::int64_t>(Frames());
    // Also keeps the remainder below from dividing by zero.
    if (size == 0) return;
    if (frame < 0 || frame >= size) {
        if (!wrap) return;
        frame %= size;
        // The remainder keeps the sign of `frame`: with 100 frames, 250 becomes 50, but -30 stays
        // -30 and needs the extra 100 to land on 70.
        if (frame < 0) frame += size;
    }
    _left[static_cast<std::size_t>(frame)] += left;
    _right[static_cast<std::size_t>(frame)] += right;
}

void Wave::AddPanned(std::int64_t frame, float value, float pan, bool wrap) {
    // The initial fields already hold the result for pan 0, gains of 1 and 1, so a centred first
    // note needs no trigonometry. Hard left gives about 1.414 and 0.
    if (pan != _lastPan) {
        const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        // Equal power, scaled so that the centre keeps unity gain on both sides.
        _panLeft = std::cos(angle) * 1.41421356f;
        _panRight = std::sin(angle) * 1.41421356f;
        _lastPan = pan;
    }
    Add(frame, value * _panLeft, value * _panRight, wrap);
}

// The buffer never grows: without `wrap`, whatever reaches past its end is lost.
void Wave::Mix(const Wave& other, float gain, std::int64_t offset, bool wrap) {
    for (std::size_t i = 0; i < other.Frames(); ++i) {
        Add(offset + static_cast<std::int64_t>(i), other._left[i] * gain, other._right[i] * gain, wrap);
    }
}

void Wave::Scale(float gain) {
    for (auto& s : _left) s *= gain;
    for (auto& s : _right) s *= gain;
}

float Wave::Peak() const {
    float peak = 0;
    for (std::size_t i = 0; i < Frames(); ++i) peak = std::max({peak, std::fabs(_left[i]), std::fabs(_right[i])});
    return peak;
}

double Wave::Rms() const {
    if (Frames() == 0) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < Frames(); ++i) sum += double(_left[i]) * _left[i] + double(_right[i]) * _right[i];
    // Both channels share one mean, hence the 2: a constant 0.5 on both sides gives 0.5, on one
    // side only about 0.354.
    return std::sqrt(sum / (2.0 * static_cast<double>(Frames())));
}

double Wave::LoudestRms(double windowSeconds) const {
    const auto window = static_cast<std::size_t>(std::max<std::int64_t>(1, FrameAt(windowSeconds)));
    if (Frames() <= window) return Rms();
    // prefix[i] is the energy of all frames before i, so each window costs one subtraction however
    // long it is.
    std::vector<double> prefix(Frames() + 1, 0.0);
    for (std::size_t i = 0; i < Frames(); ++i) {
        prefix[i + 1] = prefix[i] + double(_left[i]) * _left[i] + double(_right[i]) * _right[i];
    }
    double loudest = 0;
    const std::size_t hop = std::max<std::size_t>(1, window / 4);
    for (std::size_t start = 0; start + window <= Frames(); start += hop) {
        loudest = std::max(loudest, prefix[start + window] - prefix[start]);
    }
    return std::sqrt(loudest / (2.0 * static_cast<double>(window)));
}

bool Wave::Write(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(Frames() * 4);
    out.write("RIFF", 4);
    // The 36 bytes after this field and before the samples: 4 for WAVE, 24 for the format chunk, 8
    // for the data chunk's header.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 2);
    PutU32(out, RATE);
    PutU32(out, RATE * 4);
    PutU16(out, 4);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    // Triangular dither from a fixed generator: the same input always writes the same file.
    std::uint32_t state = 0x2545F491u;
    auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        // 24 bits fit a float exactly, so the result stays below 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    std::vector<char> bytes(Frames() * 4);
    for (std::size_t i = 0; i < Frames(); ++i) {
        const float channels[2] = {_left[i], _right[i]};
        for (int c = 0; c < 2; ++c) {
            // Digital silence stays silent.
            const float dither = channels[c] == 0.0f ? 0.0f : uniform() - uniform();
            // Clamping comes before the cast because 1.2 would scale to about 39320, beyond 16
            // bits.
            const float scaled = std::clamp(channels[c] * 32767.0f + dither, -32768.0f, 32767.0f);
            const auto value = static_cast<std::int16_t>(std::lrint(scaled));
            bytes[i * 4 + c * 2] = static_cast<char>(value & 0xFF);
            bytes[i * 4 + c * 2 + 1] = static_cast<char>((value >> 8) & 0xFF);
        }
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace soundgen
