/*
 * Keeps recent frame times in a fixed-size window and sums them up as percentiles beside the
 * latest draw counts.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

FrameStats::FrameStats(std::size_t window) : _window(std::max<std::size_t>(window, 1)) { _times.reserve(_window); }

void FrameStats::Record(const RenderStats& stats, double frameSeconds) {
    _last = stats;
    if (_times.size() < _window) {
        _times.push_back(frameSeconds);
    } else {
        _times[_next] = frameSeconds;
    }
    // Wraps to 0 just as the window fills, so from then on _next is the oldest time, the one to
    // overwrite.
    _next = (_next + 1) % _window;
}

void FrameStats::Reset() {
    _times.clear();
    _next = 0;
    _last = {};
}

double FrameStats::Percentile(double percent) const {
    if (_times.empty()) return 0.0;
    // Sorts a copy, because Record relies on the order of _times to find the oldest.
    std::vector<double> sorted = _times;
    std::sort(sorted.begin(), sorted.end());
    const double p = std::clamp(percent, 0.0, 100.0);
    // Ranks count from 1: with 10 times, percent 95 gives ceil(9.5) = 10, index 9. Percent 0 gives
    // rank 0, which is read as the smallest time.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[rank == 0 ? 0 : rank - 1];
}

std::string FrameStats::ToLine() const {
    return fmt::format(
        "frames {} | p50 {:.2f} ms p95 {:.2f} ms p99 {:.2f} ms | draw calls {} | triangles {} | UI draw calls {} | UI "
        "triangles {}",
        _times.size(), Percentile(50) * 1e3, Percentile(95) * 1e3, Percentile(99) * 1e3, _last.drawCalls,
        _last.triangles, _last.uiDrawCalls, _last.uiTriangles);
}

}  // namespace engine
