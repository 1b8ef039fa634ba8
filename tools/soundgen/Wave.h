#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

// A stereo buffer of float samples at RATE frames per second, nominally in -1..1.
class Wave {
public:
    static constexpr int RATE = 44100;

    Wave() = default;
    explicit Wave(std::size_t frames) : _left(frames, 0.0f), _right(frames, 0.0f) {}
    static Wave OfSeconds(double seconds);
    static std::int64_t FrameAt(double seconds);

    std::size_t Frames() const { return _left.size(); }
    double Seconds() const { return static_cast<double>(Frames()) / RATE; }
    float Left(std::size_t frame) const { return _left[frame]; }
    float Right(std::size_t frame) const { return _right[frame]; }
    std::vector<float>& LeftChannel() { return _left; }
    std::vector<float>& RightChannel() { return _right; }

    // Adds a sample pair at `frame`. With `wrap` a frame past either end continues from the
    // other (a loop's tails sound again at its start); without it such frames are dropped.
    void Add(std::int64_t frame, float left, float right, bool wrap);
    // Adds a mono sample panned by `pan` (-1 left .. 1 right, equal power).
    void AddPanned(std::int64_t frame, float value, float pan, bool wrap);
    void Mix(const Wave& other, float gain, std::int64_t offset = 0, bool wrap = false);
    // Adds `sample(t)`, t in seconds from `start`, for `seconds`, panned. The last frames fade
    // out, so that a tail cut short never clicks.
    template <class F>
    void Paint(double start, double seconds, float pan, bool wrap, F&& sample) {
        constexpr double END_FADE_FRAMES = 64;
        const std::int64_t first = FrameAt(start);
        const std::int64_t frames = FrameAt(seconds);
        for (std::int64_t i = 0; i < frames; ++i) {
            const double fade = static_cast<double>(frames - i) < END_FADE_FRAMES ? static_cast<double>(frames - i) / END_FADE_FRAMES : 1.0;
            AddPanned(first + i, static_cast<float>(sample(static_cast<double>(i) / RATE) * fade), pan, wrap);
        }
    }
    void Scale(float gain);

    float Peak() const;
    double Rms() const;
    // The loudest RMS over any window of `windowSeconds` (hop of a quarter window).
    double LoudestRms(double windowSeconds) const;

    // 16-bit PCM, stereo; false when the file cannot be written.
    bool Write(const std::filesystem::path& path) const;

private:
    std::vector<float> _left;
    std::vector<float> _right;
    // The gains of the last pan asked for: a note keeps its pan for thousands of samples.
    float _lastPan = 0, _panLeft = 1, _panRight = 1;
};

}  // namespace soundgen
