#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/RenderStats.h"

namespace engine {

// Drawing statistics over the last frames: the latest draw calls and triangles, and percentiles
// of the frame times kept in a window of the most recent frames.
class FrameStats {
public:
    explicit FrameStats(std::size_t window = 300);

    void Record(const RenderStats& stats, double frameSeconds);
    // The latest frame's counts, found after it was recorded (a frame gathered on demand).
    void ReplaceLast(const RenderStats& stats) { _last = stats; }
    void Reset();

    const RenderStats& Last() const { return _last; }
    std::size_t FrameCount() const { return _times.size(); }
    // Nearest-rank percentile (0..100) of the kept frame times, in seconds; 0 without frames.
    double Percentile(double percent) const;
    // One line: "frames 300 | p50 4.12 ms p95 5.30 ms p99 6.01 ms | draw calls 12 | triangles 43210 |
    // UI draw calls 2 | UI triangles 480".
    std::string ToLine() const;

private:
    std::size_t _window;
    std::vector<double> _times;  // a ring once full
    std::size_t _next = 0;
    RenderStats _last;
};

}  // namespace engine
