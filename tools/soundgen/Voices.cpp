/*
 * Renders single notes by adding their samples to the caller's wave, with a gain that rises with
 * velocity in every voice. Most voices hand Wave::Paint a lambda that gives the value at time t;
 * Piano, Pluck and Pad loop over the frames themselves. Oscillators, filters, noise and running
 * decays live for one note and change with each sample, so samples must be computed once each, in
 * time order.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "FastMath.h"
#include "Noise.h"
#include "Oscillator.h"
#include "SvFilter.h"

namespace soundgen {
namespace {

// Higher notes ring shorter, as on a real instrument.
double KeyScaled(double seconds, double midi) { return seconds * std::pow(2.0, -(midi - 60.0) / 24.0); }

// Noise depends on the note's time and pitch alone: rendering a piece again gives the same sound,
// while a repeat of the note later on gets other noise.
std::uint32_t SeedOf(const Note& note) {
    return static_cast<std::uint32_t>(note.time * 1000003.0) ^ static_cast<std::uint32_t>(note.midi * 7919.0) ^ 0xA5A5u;
}

}  // namespace

void Voices::Piano(Wave& out, const Note& note, bool wrap) {
    const double f = note.Frequency();
    const double release = 0.14;
    const double gate = note.length;
    const float v = note.velocity;
    // The tine sounds at 14 times the pitch, so it is left out from about 1143 Hz up, where it
    // would reach 16 kHz.
    const bool tine = f * 14 < 16000;
    constexpr double RADIANS_TO_CYCLES = 1.0 / 6.283185307179586;
    // The decays run as per-sample factors: this voice plays most of the notes of the menu.
    const double body = FastMath::Exp(-1.0 / (KeyScaled(1.5, note.midi) * Wave::RATE));
    // Multiplied in once per sample, each factor brings its level down to 1/e after its time
    // constant: 0.3 s here, 0.015 s for the tine.
    const double bright = FastMath::Exp(-1.0 / (0.3 * Wave::RATE));
    const double ping = FastMath::Exp(-1.0 / (0.015 * Wave::RATE));
    const double letGo = FastMath::Exp(-1.0 / (release * Wave::RATE));
    double level = 1, brightness = 1, tineLevel = 1, released = 1;
    const std::int64_t start = Wave::FrameAt(note.time);
    // Six release constants past the gate, by when the release has fallen to about 0.0025 and the
    // cut is hardly heard.
    const std::int64_t frames = Wave::FrameAt(gate + release * 6);
    const double gain = 0.35 + 0.45 * v;
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / Wave::RATE;
        const double env = (t < 0.002 ? t / 0.002 : 1.0) * level * released;
        // Modulation depths in radians, as the two-operator recipe states them.
        double offset = v * (1.1 * brightness + 0.22) * FastMath::SinCycles(f * t);
        if (tine) offset += 0.35 * v * tineLevel * FastMath::SinCycles(14 * f * t);
        const double value = FastMath::SinCycles(f * t + offset * RADIANS_TO_CYCLES) * env * gain;
        out.AddPanned(start + i, static_cast<float>(value), note.pan, wrap);
        level *= body;
        brightness *= bright;
        tineLevel *= ping;
        // The release is a separate factor that starts at 1, so the level does not jump when the
        // gate ends.
        if (t > gate) released *= letGo;
    }
}

void Voices::Mallet(Wave& out, const Note& note, bool wrap) {
    const double f = note.Frequency();
    const double decay = KeyScaled(0.55, note.midi);
    const float v = note.velocity;
    Noise noise(SeedOf(note));
    float click = 0;
    // At C4 the decay is 0.55 s, so a 0.2 s note renders min(0.5, 2.75) + 0.05 = 0.55 s. Its fade
    // starts at 0.45 s, which leaves five of the fade's time constants.
    out.Paint(note.time, std::min(note.length + 0.3, decay * 5) + 0.05, note.pan, wrap, [&](double t) {
        double value = FastMath::SinCycles(f * t) * FastMath::Exp(-t / decay);
        value += 0.22 * FastMath::SinCycles(3.93 * f * t) * FastMath::Exp(-t / (decay * 0.22));
        // The highest partial is dropped from about 1957 Hz up, where it would reach 18 kHz.
        if (f * 9.2 < 18000) value += 0.07 * FastMath::SinCycles(9.2 * f * t) * FastMath::Exp(-t / (decay * 0.06));
        // A one-pole low-pass takes the edge off the noise, which is heard only in the first 4 ms.
        click += (noise.Next() - click) * 0.3f;
        if (t < 0.004) value += click * (1.0 - t / 0.004) * 0.25;
        // Let go at the end of the gate, softly.
        if (t > note.length + 0.25) value *= FastMath::Exp(-(t - note.length - 0.25) / 0.02);
        // The ramp over the first 0.8 ms avoids a step at the start.
        return value * (0.3 + 0.5 * v) * std::min(1.0, t / 0.0008);
    });
}

void Voices::Bell(Wave& out, const Note& note, bool wrap) {
    const double f = note.Frequency();
    const double decay = KeyScaled(0.6, note.midi);
    const float v = note.velocity;
    const double length = std::max(note.length, 0.05);
    // A two-to-one pair rings like glass; high notes get less modulation, so that their
    // sidebands stay well under the top of the band.
    const double brightness = std::min(1.0, 1000.0 / f);
    // The gate does not damp a bell: it only moves the end of the render, which comes five decay
    // constants later, at under 1 percent of the level.
    out.Paint(note.time, length + decay * 5, note.pan, wrap, [&](double t) {
        const double index = (1.6 * v * FastMath::Exp(-t / 0.2) + 0.25) * brightness;
        const double env = std::min(1.0, t / 0.001) * FastMath::Exp(-t / decay);
        return FastMath::SinCycles(f * t + index / 6.283185307179586 * FastMath::SinCycles(2.0 * f * t)) * env * (0.25 + 0.45 * v);
    });
}

void Voices::Lead(Wave& out, const Note& note, bool wrap) {
    const Envelope amp(0.006, 0.25, 0.72, 0.09);
    const double f = note.Frequency();
    const float v = note.velocity;
    // Different starting phases keep the edges of the three waves from lining up at the onset.
    Oscillator a(Oscillator::ShapeType::Saw, 0.0), b(Oscillator::ShapeType::Saw, 0.37), c(Oscillator::ShapeType::Square, 0.61);
    SvFilter filter;
    out.Paint(note.time, note.length + amp.Tail(), note.pan, wrap, [&](double t) {
        // Vibrato waits 0.22 s and reaches its full depth of 0.22 semitone at 0.52 s, so short
        // notes stay steady.
        const double vibratoDepth = std::clamp((t - 0.22) / 0.3, 0.0, 1.0) * 0.22;
        const double bend = std::pow(2.0, vibratoDepth * FastMath::SinCycles(5.6 * t) / 12.0);
        const double fv = f * bend;
        // The saws lie about 6 cents above and below the pitch and beat against each other; the
        // square is an octave down.
        const double raw = 0.4 * a.Next(fv * 1.0035) + 0.4 * b.Next(fv * 0.9965) + 0.25 * c.Next(fv * 0.5);
        // The filter opens with pitch and velocity, then closes: 440 Hz at velocity 0.8 starts at
        // 3920 Hz and sinks towards 1360 Hz.
        filter.Set(std::min(12000.0, 700.0 + f * 1.5 + 3200.0 * v * FastMath::Exp(-t / 0.28)), 0.9);
        const double value = filter.Low(static_cast<float>(raw)) * amp.At(t, note.length) * (0.35 + 0.4 * v);
        return value;
    });
}

void Voices::Chip(Wave& out, const Note& note, bool wrap) {
    const Envelope amp(0.003, 0.18, 0.6, 0.06);
    const double f = note.Frequency();
    const float v = note.velocity;
    Oscillator square(Oscillator::ShapeType::Square);
    square.SetWidth(0.25);
    SvFilter filter;
    // The cutoff is fixed, so one call is enough, but it must come before the first sample: the
    // filter's initial coefficients are zero and give silence.
    filter.Set(5200, 0.7);
    out.Paint(note.time, note.length + amp.Tail(), note.pan, wrap, [&](double t) {
        const double depth = std::clamp((t - 0.15) / 0.25, 0.0, 1.0) * 0.18;
        const double fv = f * std::pow(2.0, depth * FastMath::SinCycles(6.0 * t) / 12.0);
        const double value = filter.Low(square.Next(fv)) * amp.At(t, note.length) * (0.22 + 0.25 * v);
        return value;
    });
}

void Voices::Pluck(Wave& out, const Note& note, bool wrap) {
    const double f = note.Frequency();
    // The delay of a plucked-string loop: a noise burst goes round once per period. It is rarely a
    // whole number of samples, so `read` interpolates.
    const double period = Wave::RATE / f - 0.5;  // the averaging adds half a sample
    const double ring = KeyScaled(1.2, note.midi);
    const double seconds = note.length + 0.12 + std::min(ring, 2.5);
    const auto frames = static_cast<std::size_t>(Wave::FrameAt(seconds));
    std::vector<float> y(frames, 0.0f);
    Noise noise(SeedOf(note));
    float burst = 0;
    const float v = note.velocity;
    // The loop goes round f times a second, so this gain per trip multiplies out to 0.001, or -60
    // dB, after `ring` seconds. The damped gain does the same in 0.08 s once the gate ends.
    const double heldGain = std::pow(0.001, 1.0 / (ring * f));
    const double dampedGain = std::pow(0.001, 1.0 / (0.08 * f));
    auto read = [&y](double index) -> float {
        // Before the start of the note the string is silent.
        if (index < 0) return 0.0f;
        const auto i = static_cast<std::size_t>(index);
        const double frac = index - static_cast<double>(i);
        const float next = i + 1 < y.size() ? y[i + 1] : 0.0f;
        return static_cast<float>(y[i] * (1.0 - frac) + next * frac);
    };
    // Noise enters for one period only; after that the loop feeds on itself.
    const auto exciteFrames = static_cast<std::size_t>(period);
    for (std::size_t n = 0; n < frames; ++n) {
        float input = 0;
        if (n < exciteFrames) {
            burst += (noise.Next() - burst) * (0.35f + 0.5f * v);
            input = burst;
        }
        const double t = static_cast<double>(n) / Wave::RATE;
        const double gain = t < note.length ? heldGain : dampedGain;
        const double index = static_cast<double>(n) - period;
        // Averaging two neighbouring samples dulls the sound a little on every trip, so high
        // partials die first. `y` must fill in order, since each sample reads those about one
        // period back.
        y[n] = input + static_cast<float>(gain * 0.5 * (read(index) + read(index - 1)));
    }
    const std::int64_t start = Wave::FrameAt(note.time);
    for (std::size_t n = 0; n < frames; ++n) {
        // The last 200 frames ramp down to 1/200, so a string still ringing does not end in a
        // click.
        const double fade = std::min(1.0, static_cast<double>(frames - n) / 200.0);
        out.AddPanned(start + static_cast<std::int64_t>(n), static_cast<float>(y[n] * fade * (0.5 + 0.4 * v)), note.pan, wrap);
    }
}

void Voices::Bass(Wave& out, const Note& note, bool wrap) {
    const Envelope amp(0.003, 0.35, 0.55, 0.045);
    const double f = note.Frequency();
    const float v = note.velocity;
    Oscillator saw(Oscillator::ShapeType::Saw), sub(Oscillator::ShapeType::Sine);
    SvFilter filter;
    out.Paint(note.time, note.length + amp.Tail(), note.pan, wrap, [&](double t) {
        // The cutoff falls back within a fraction of a second, which gives the note its percussive
        // start.
        filter.Set(160.0 + f * 2.0 + 1500.0 * v * FastMath::Exp(-t / 0.085), 1.15);
        const double raw = 0.6 * saw.Next(f) + 0.75 * sub.Next(f);
        // Saturation comes before the envelope, so its colour does not fade as the note gets
        // quieter.
        const double value = std::tanh(1.5 * filter.Low(static_cast<float>(raw))) * amp.At(t, note.length) * (0.4 + 0.4 * v);
        return value;
    });
}

void Voices::Pad(Wave& out, const Note& note, bool wrap) {
    const Envelope amp(0.28, 1.2, 0.8, 0.5);
    const double f = note.Frequency();
    const float v = note.velocity;
    Oscillator a(Oscillator::ShapeType::Saw, 0.11), b(Oscillator::ShapeType::Saw, 0.53), c(Oscillator::ShapeType::Saw, 0.82);
    SvFilter left, right;
    const std::int64_t start = Wave::FrameAt(note.time);
    const std::int64_t frames = Wave::FrameAt(note.length + amp.Tail());
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / Wave::RATE;
        // Drifts between 1000 and 1600 Hz, once in about 2.9 s.
        const double cutoff = 1300.0 + 300.0 * FastMath::SinCycles(0.35 * t);
        left.Set(cutoff, 0.7);
        right.Set(cutoff * 1.07, 0.7);
        const float sa = a.Next(f * 0.9942), sb = b.Next(f), sc = c.Next(f * 1.0058);
        const double env = amp.At(t, note.length) * (0.12 + 0.12 * v);
        // The left side favours the saw about 10 cents flat and the right the one as far sharp.
        // The width comes from this mix, and note.pan plays no part.
        const float l = static_cast<float>(left.Low(0.6f * sa + 0.45f * sb + 0.15f * sc) * env);
        const float r = static_cast<float>(right.Low(0.15f * sa + 0.45f * sb + 0.6f * sc) * env);
        out.Add(start + i, l, r, wrap);
    }
}

void Voices::Brass(Wave& out, const Note& note, bool wrap) {
    const Envelope amp(0.035, 0.4, 0.8, 0.13);
    const double f = note.Frequency();
    const float v = note.velocity;
    Oscillator a(Oscillator::ShapeType::Saw, 0.2), b(Oscillator::ShapeType::Saw, 0.7);
    SvFilter filter;
    out.Paint(note.time, note.length + amp.Tail(), note.pan, wrap, [&](double t) {
        const double swell = 1.0 - FastMath::Exp(-t / 0.045);
        // The filter opens with the swell over the attack, then its velocity part sinks towards 60
        // percent, so the start of the note is the brightest.
        filter.Set(350.0 + f * 1.2 + 2600.0 * v * swell * (0.6 + 0.4 * FastMath::Exp(-t / 0.4)), 0.8);
        const double depth = std::clamp((t - 0.18) / 0.3, 0.0, 1.0) * 0.15;
        const double fv = f * std::pow(2.0, depth * FastMath::SinCycles(5.2 * t) / 12.0);
        const double raw = 0.5 * a.Next(fv * 1.003) + 0.5 * b.Next(fv * 0.997);
        const double value = filter.Low(static_cast<float>(raw)) * amp.At(t, note.length) * (0.35 + 0.4 * v);
        return value;
    });
}

}  // namespace soundgen
