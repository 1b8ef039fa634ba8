/*
 * Synthesises drum sounds from sine tones, square waves and filtered noise, without samples. Each
 * drum sets up its own generators and filters, then hands Wave::Paint a start time, a length, a
 * pan and a function that gives the sample at t seconds into the hit. That function carries state
 * from call to call (noise, filters, sometimes a phase), so it relies on being called once per
 * frame in time order. Velocity scales the level above a fixed base, so a hit at velocity 0 still
 * sounds.
 */
#include "Drums.h"

#include <algorithm>
#include <cmath>

#include "FastMath.h"
#include "Noise.h"
#include "Oscillator.h"
#include "SvFilter.h"

namespace soundgen {
namespace {

constexpr double TWO_PI = 6.283185307179586;

// Derives the noise seed from the note's start time, so the same arrangement renders the same
// noise each time. The salt separates drums struck at the same moment. The time must not be
// negative, and its product with 977000 must fit 32 bits, which holds up to about 4396 seconds.
std::uint32_t SeedOf(const Note& note, std::uint32_t salt) {
    return static_cast<std::uint32_t>(note.time * 977.0 * 1000.0) * 2654435761u ^ salt;
}

// The six square waves of a metal cymbal, summed.
class Metal {
public:
    float Next() {
        float sum = 0;
        for (int i = 0; i < 6; ++i) sum += _oscillators[i].Next(_frequencies[i]);
        // Dividing by the number of oscillators keeps the sum within the range of a single one.
        return sum / 6.0f;
    }

private:
    Oscillator _oscillators[6] = {Oscillator(Oscillator::ShapeType::Square, 0.1), Oscillator(Oscillator::ShapeType::Square, 0.3),
                                  Oscillator(Oscillator::ShapeType::Square, 0.5), Oscillator(Oscillator::ShapeType::Square, 0.7),
                                  Oscillator(Oscillator::ShapeType::Square, 0.2), Oscillator(Oscillator::ShapeType::Square, 0.9)};
    double _frequencies[6] = {205.3 * 1.7, 304.4 * 1.7, 369.6 * 1.7, 522.7 * 1.7, 540.0 * 1.7, 800.0 * 1.7};
};

// Noise and metal through two high-passes; `decay` sets closed or open.
void Hat(Wave& out, const Note& note, bool wrap, double cutoff, double decay, float base, float accent) {
    // Both hats share salt 4, so a closed and an open hat at the same time start from the same
    // noise.
    Noise noise(SeedOf(note, 4));
    Metal metal;
    SvFilter high, high2;
    high.Set(cutoff, 0.8);
    high2.Set(cutoff + 500, 0.8);
    const float v = note.velocity;
    // The length follows the decay: 0.022 gives 0.087 s and 0.13 gives 0.465 s, by which point the
    // envelope is below 3% of its start.
    out.Paint(note.time, decay * 3.5 + 0.01, note.pan, wrap, [&](double t) {
        const float raw = 0.6f * noise.Next() + 0.7f * metal.Next();
        return high2.High(high.High(raw)) * FastMath::Exp(-t / decay) * (base + accent * v);
    });
}

}  // namespace

void Drums::Kick(Wave& out, const Note& note, bool wrap) {
    double phase = 0;
    Noise noise(SeedOf(note, 1));
    SvFilter click;
    click.Set(3000, 0.7);
    const float v = note.velocity;
    out.Paint(note.time, 0.42, note.pan, wrap, [&](double t) {
        // The pitch drops from 166 Hz towards 46 Hz; after 28 ms it is about 90 Hz.
        const double f = 46.0 + 120.0 * FastMath::Exp(-t / 0.028);
        // With a moving pitch the phase has to be accumulated; f * t would give the wrong
        // frequency during the sweep.
        phase += f / Wave::RATE;
        // The 1.5 ms ramp starts the body from zero.
        const double body = FastMath::SinCycles(phase) * FastMath::Exp(-t / 0.22) * std::min(1.0, t / 0.0015);
        const double tick = click.High(noise.Next()) * FastMath::Exp(-t / 0.003) * 0.35;
        // tanh rounds off the peaks and bounds the result before velocity scales it.
        return std::tanh(1.6 * (body + tick)) * (0.55 + 0.45 * v);
    });
}

void Drums::Snare(Wave& out, const Note& note, bool wrap) {
    Noise noise(SeedOf(note, 2));
    SvFilter high, low;
    high.Set(1400, 0.7);
    low.Set(9000, 0.7);
    const float v = note.velocity;
    out.Paint(note.time, 0.3, note.pan, wrap, [&](double t) {
        // Both tones have a fixed pitch, so the phase comes straight from t. They fade faster than
        // the noise, which is left to form the tail.
        const double tone = (FastMath::SinCycles(186 * t) + 0.6 * FastMath::SinCycles(332 * t)) * FastMath::Exp(-t / 0.045) * 0.45;
        const double rattle = low.Low(high.High(noise.Next())) * FastMath::Exp(-t / 0.12) * 0.9;
        return (tone + rattle) * std::min(1.0, t / 0.001) * (0.45 + 0.5 * v);
    });
}

void Drums::Clap(Wave& out, const Note& note, bool wrap) {
    Noise noise(SeedOf(note, 3));
    SvFilter band;
    band.Set(1150, 1.4);
    const float v = note.velocity;
    out.Paint(note.time, 0.35, note.pan, wrap, [&](double t) {
        double env = 0;
        // Three short bursts, 9 and 10 ms apart. Taking the maximum instead of a sum keeps
        // overlapping bursts at a peak of 1: at 9 ms the first has fallen to about 0.22 and the
        // second lifts the envelope back to 1.
        for (double at : {0.0, 0.009, 0.019}) {
            if (t >= at) env = std::max(env, FastMath::Exp(-(t - at) / 0.006));
        }
        // The longer tail enters at 27 ms with level 0.8.
        if (t >= 0.027) env = std::max(env, 0.8 * FastMath::Exp(-(t - 0.027) / 0.11));
        return band.Band(noise.Next()) * env * 2.2 * (0.45 + 0.5 * v);
    });
}

void Drums::ClosedHat(Wave& out, const Note& note, bool wrap) { Hat(out, note, wrap, 7000, 0.022, 0.3f, 0.45f); }

void Drums::OpenHat(Wave& out, const Note& note, bool wrap) { Hat(out, note, wrap, 6500, 0.13, 0.28f, 0.4f); }

void Drums::Shaker(Wave& out, const Note& note, bool wrap) {
    Noise noise(SeedOf(note, 6));
    SvFilter band;
    band.Set(6200, 1.2);
    const float v = note.velocity;
    out.Paint(note.time, 0.09, note.pan, wrap, [&](double t) {
        // Rises for 12 ms, then decays. The inner max holds the decay at 1 during the rise, so the
        // two stages do not overlap.
        const double env = std::min(1.0, t / 0.012) * FastMath::Exp(-std::max(0.0, t - 0.012) / 0.025);
        return band.Band(noise.Next()) * env * (0.5 + 0.6 * v);
    });
}

void Drums::Block(Wave& out, const Note& note, bool wrap) {
    const double f = note.Frequency();
    const float v = note.velocity;
    Noise noise(SeedOf(note, 7));
    SvFilter band;
    band.Set(f * 2.0, 2.0);
    out.Paint(note.time, 0.12, note.pan, wrap, [&](double t) {
        // The upper partial, at 2.71 times the note's frequency, is not a harmonic and dies away
        // about twice as fast as the fundamental.
        const double body = FastMath::SinCycles(f * t) * FastMath::Exp(-t / 0.022) + 0.45 * FastMath::SinCycles(f * 2.71 * t) * FastMath::Exp(-t / 0.01);
        const double knock = band.Band(noise.Next()) * FastMath::Exp(-t / 0.004) * 0.8;
        return (body + knock) * std::min(1.0, t / 0.0004) * (0.4 + 0.5 * v);
    });
}

void Drums::Tom(Wave& out, const Note& note, bool wrap) {
    const double f0 = note.Frequency();
    double phase = 0;
    Noise noise(SeedOf(note, 8));
    SvFilter low;
    low.Set(2500, 0.7);
    const float v = note.velocity;
    out.Paint(note.time, 0.5, note.pan, wrap, [&](double t) {
        // Starts at one and a half times the note's frequency and settles on it: a 200 Hz note
        // begins at 300 Hz and is near 237 Hz after 40 ms.
        const double f = f0 * (1.0 + 0.5 * FastMath::Exp(-t / 0.04));
        phase += f / Wave::RATE;
        const double body = FastMath::SinCycles(phase) * FastMath::Exp(-t / 0.2);
        const double skin = low.Low(noise.Next()) * FastMath::Exp(-t / 0.02) * 0.3;
        return std::tanh(1.3 * (body + skin)) * std::min(1.0, t / 0.001) * (0.45 + 0.5 * v);
    });
}

void Drums::Crash(Wave& out, const Note& note, bool wrap) {
    Noise noise(SeedOf(note, 9));
    Metal metal;
    SvFilter high, band;
    high.Set(4200, 0.7);
    band.Set(9000, 0.6);
    const float v = note.velocity;
    out.Paint(note.time, 2.2, note.pan, wrap, [&](double t) {
        const float raw = 0.8f * noise.Next() + 0.5f * metal.Next();
        // The two decays sum to 1 at their start: the 80 ms one shapes the strike, the 500 ms one
        // the long wash.
        const double env = std::min(1.0, t / 0.003) * (0.6 * FastMath::Exp(-t / 0.5) + 0.4 * FastMath::Exp(-t / 0.08));
        // Takes the low-pass output of `band`, so the pair keeps roughly what lies between 4200
        // and 9000 Hz.
        return band.Low(high.High(raw)) * env * (0.3 + 0.4 * v);
    });
}

}  // namespace soundgen
