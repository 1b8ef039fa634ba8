/*
 * Brings a rendered wave to its final level in place, through separate steps that the caller puts
 * in order. Gain and offset steps come before the limiter, since either can move peaks. Levels are
 * given in decibels relative to an amplitude of 1.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// The floor keeps the logarithm finite: silence reads as -180 dB.
double Mastering::Decibels(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double Mastering::Amplitude(double decibels) { return std::pow(10.0, decibels / 20.0); }

void Mastering::SetLoudness(Wave& wave, double windowSeconds, double targetDb) {
    const double rms = windowSeconds > 0 ? wave.LoudestRms(windowSeconds) : wave.Rms();
    // A silent wave has no loudness to scale and is left as it is.
    if (rms <= 0) return;
    wave.Scale(static_cast<float>(Amplitude(targetDb) / rms));
}

void Mastering::Limit(Wave& wave, double ceilingDb) {
    const auto ceiling = static_cast<float>(Amplitude(ceilingDb));
    // Below 70% of the ceiling nothing changes. Above it tanh starts with slope 1, so the curve
    // has no corner, and approaches the ceiling: for a ceiling of 1, a peak of 1 becomes about
    // 0.93.
    const float knee = ceiling * 0.7f;
    const float room = ceiling - knee;
    auto shape = [knee, room](float x) {
        const float magnitude = std::fabs(x);
        if (magnitude <= knee) return x;
        const float over = (magnitude - knee) / room;
        return std::copysign(knee + room * std::tanh(over), x);
    };
    for (auto& s : wave.LeftChannel()) s = shape(s);
    for (auto& s : wave.RightChannel()) s = shape(s);
}

void Mastering::RemoveOffset(Wave& wave) {
    for (auto* side : {&wave.LeftChannel(), &wave.RightChannel()}) {
        if (side->empty()) continue;
        double sum = 0;
        for (float s : *side) sum += s;
        const auto mean = static_cast<float>(sum / static_cast<double>(side->size()));
        for (float& s : *side) s -= mean;
    }
}

void Mastering::FadeOut(Wave& wave, double seconds) {
    const auto frames = std::min<std::size_t>(wave.Frames(), static_cast<std::size_t>(Wave::FrameAt(seconds)));
    for (std::size_t k = 0; k < frames; ++k) {
        const std::size_t i = wave.Frames() - 1 - k;
        // Counted from the end, so the last frame gets exactly zero.
        const auto gain = static_cast<float>(k) / static_cast<float>(frames);
        wave.LeftChannel()[i] *= gain;
        wave.RightChannel()[i] *= gain;
    }
}

void Mastering::TrimTail(Wave& wave, double keepSeconds) {
    const auto threshold = static_cast<float>(Amplitude(-80));
    std::size_t last = 0;
    for (std::size_t i = 0; i < wave.Frames(); ++i) {
        if (std::fabs(wave.Left(i)) > threshold || std::fabs(wave.Right(i)) > threshold) last = i;
    }
    // An all-silent wave still keeps its first frame plus the requested tail, as far as it has
    // them.
    const std::size_t keep = std::min(wave.Frames(), last + 1 + static_cast<std::size_t>(Wave::FrameAt(keepSeconds)));
    wave.LeftChannel().resize(keep);
    wave.RightChannel().resize(keep);
}

}  // namespace soundgen
