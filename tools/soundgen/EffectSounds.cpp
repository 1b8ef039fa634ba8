/*
 * Synthesises every effect from oscillators, noise and filters, with no recorded material. Simple
 * sounds paint a lambda straight onto a Wave; musical ones hand lists of notes to an Arrangement,
 * and some paint an extra layer over its rendered result. Phases, filters and noise live outside
 * the lambdas and are captured by reference, so they carry over from one sample to the next and
 * rely on the calls coming once per frame in time order. Random choices start from seeds fixed in
 * the code. Where a reverb is applied by hand, it reads a finished dry wave and is mixed into a
 * copy.
 */
#include "EffectSounds.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "Arrangement.h"
#include "Drums.h"
#include "Envelope.h"
#include "FastMath.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Score.h"
#include "SvFilter.h"
#include "Voices.h"

namespace soundgen {
namespace {

constexpr double TWO_PI = 6.283185307179586;

Note At(double time, double length, double midi, float velocity, float pan = 0) {
    Note note;
    note.time = time;
    note.length = length;
    note.midi = midi;
    note.velocity = velocity;
    note.pan = pan;
    return note;
}

// The inverse of the equal-tempered scale, for drums that are tuned by note but specified in
// hertz. MidiOf(880) is 69 + 12 * 1 = 81, and results need not be whole. The frequency must be
// above zero.
double MidiOf(double frequency) { return 69.0 + 12.0 * std::log2(frequency / 440.0); }

// A rising whistle and the burst of one rocket, with its crackle, from `start`.
void Rocket(Wave& out, double start, float pan, std::uint32_t seed) {
    // Whistle, blast and crackle all draw from this one generator, so reordering the paints
    // changes the sound of each.
    Noise noise(seed);
    SvFilter whistleBand;
    double phase = 0;
    out.Paint(start, 0.5, pan, false, [&](double t) {
        // The sweep is geometric, so it climbs evenly in pitch: halfway through, at 0.25 s, it is
        // near 1530 Hz, not the arithmetic middle of 1750.
        const double f = 900.0 * std::pow(2600.0 / 900.0, t / 0.5);
        whistleBand.Set(f, 6.0);
        // Phase counts cycles and is summed step by step. Computing f * t instead would give the
        // wrong pitch while f is moving.
        phase += f / Wave::RATE;
        // Fades in over 50 ms and reaches zero at 0.5 s, exactly where the burst takes over.
        const double env = std::min(1.0, t / 0.05) * (1.0 - t / 0.5) * 0.5;
        return (0.35 * FastMath::SinCycles(phase) + 0.9 * whistleBand.Band(noise.Next())) * env;
    });
    SvFilter boomLow;
    boomLow.Set(2200, 0.7);
    double boomPhase = 0;
    out.Paint(start + 0.5, 1.4, pan, false, [&](double t) {
        // The thump drops from 115 Hz towards 55 Hz with a time constant of 50 ms.
        boomPhase += (55.0 + 60.0 * FastMath::Exp(-t / 0.05)) / Wave::RATE;
        const double body = FastMath::SinCycles(boomPhase) * FastMath::Exp(-t / 0.18) * 0.9;
        const double blast = boomLow.Low(noise.Next()) * FastMath::Exp(-t / 0.22) * 1.2;
        // The tanh keeps body and blast together within -1..1, and the 2 ms ramp lets the burst
        // start from zero without a click.
        return std::tanh((body + blast) * std::min(1.0, t / 0.002));
    });
    // Crackle: sparse clicks, thinning out.
    Noise when(seed ^ 0x1234567u);
    for (int k = 0; k < 60; ++k) {
        // The power crowds the clicks towards the start: a draw of 0.5 lands only about 0.33 s
        // into the one-second stretch.
        const double t = start + 0.6 + 1.0 * std::pow(when.Unit(), 1.6);
        // Later clicks are also quieter; one at the very end of the stretch has about 0.24 of its
        // drawn size.
        const float size = when.Range(0.2f, 0.6f) * static_cast<float>(FastMath::Exp(-(t - start - 0.6) / 0.7));
        const float side = std::clamp(pan + when.Range(-0.4f, 0.4f), -1.0f, 1.0f);
        // Six milliseconds are five time constants, so a click has faded to under 1% when its
        // paint stops.
        out.Paint(t, 0.006, side, false, [&](double u) { return noise.Next() * size * FastMath::Exp(-u / 0.0012); });
    }
}

// The trombone of a lost round: a saw through a filter that opens and closes on every note.
void Trombone(Wave& out, const Note& note, bool last) {
    Oscillator saw(Oscillator::ShapeType::Saw), sub(Oscillator::ShapeType::Square);
    SvFilter filter;
    const Envelope amp(0.03, 0.5, 0.85, 0.12);
    const double f0 = note.Frequency();
    // Painting runs on past the note by the envelope's tail, 0.12 * 6.9 = 0.83 s, so the release
    // is not cut short.
    out.Paint(note.time, note.length + amp.Tail(), note.pan, false, [&](double t) {
        double f = f0;
        if (last) {
            // Vibrato of up to 0.45 semitones at 5.5 Hz, eased in over the first 0.2 s so that the
            // note starts in tune.
            f *= std::pow(2.0, (0.45 * FastMath::SinCycles(5.5 * t) * std::min(1.0, t / 0.2)) / 12.0);
            // The droop begins 0.45 s before the note ends and sinks 2.2 semitones a second. A
            // note of 0.9 s is about one semitone flat when its gate closes and keeps sinking
            // through the release.
            f *= std::pow(2.0, -std::max(0.0, t - note.length + 0.45) * 2.2 / 12.0);
        }
        // Half a sine over the note takes the cutoff from 380 Hz up to 1880 and back. Notes under
        // 0.3 s are treated as 0.3 s long here, and the clamp keeps the filter closed during the
        // release.
        const double wah = std::sin(3.14159265 * std::clamp(t / std::max(0.3, note.length), 0.0, 1.0));
        filter.Set(380.0 + 1500.0 * wah, 2.2);
        const double raw = 0.6 * saw.Next(f) + 0.25 * sub.Next(f * 0.5);
        return filter.Low(static_cast<float>(raw)) * amp.At(t, note.length) * 0.6;
    });
}

// One voice of a cheering crowd: a rough glottal source through a vowel sliding from "a" to "e".
void CrowdVoice(Wave& out, double start, double length, double pitch, float pan, std::uint32_t seed) {
    Noise noise(seed);
    // A random starting phase keeps the voices of the crowd from lining up into one buzz.
    Oscillator source(Oscillator::ShapeType::Saw, noise.Unit());
    SvFilter f1, f2, f3;
    const double vibrato = noise.Range(4.5f, 7.0f);
    const double rise = noise.Range(2.0f, 5.0f);
    out.Paint(start, length + 0.3, pan, false, [&](double t) {
        // In semitones: a quick rise of 2 to 5 at the start, then from 0.5 s a sag of 1.5 per
        // second as the shout runs out of breath.
        const double glide = rise * (1.0 - FastMath::Exp(-t / 0.08)) - 1.5 * std::max(0.0, t - 0.5);
        const double f = pitch * std::pow(2.0, (glide + 0.3 * FastMath::SinCycles(vibrato * t)) / 12.0);
        // Slides 0..1 over the voice, moving the two lower formants from 800 and 1200 Hz to 470
        // and 1850 while the third stays put. `length` must be above zero.
        const double vowel = std::clamp(t / length, 0.0, 1.0);
        f1.Set(800.0 - 330.0 * vowel, 5.0);
        f2.Set(1200.0 + 650.0 * vowel, 7.0);
        f3.Set(2600.0, 8.0);
        const float raw = source.Next(f) + 0.15f * noise.Next();
        const double voiced = f1.Band(raw) + 0.6 * f2.Band(raw) + 0.25 * f3.Band(raw);
        double env = std::min(1.0, t / 0.06);
        // The extra 0.3 s of paint holds this release, which is down to about 2% by then.
        if (t > length) env *= FastMath::Exp(-(t - length) / 0.08);
        return voiced * env * 0.5;
    });
}

}  // namespace

// The shape is clamped but the noise seed is not, so a variant outside 0..2 gets the nearest
// bubble with a click of its own.
Wave EffectSounds::Pop(int variant) {
    struct Shape {
        double from, to, decay;
    };
    static const Shape SHAPES[3] = {{330, 880, 0.05}, {400, 1060, 0.042}, {285, 760, 0.058}};
    const Shape shape = SHAPES[std::clamp(variant, 0, 2)];
    Wave out = Wave::OfSeconds(0.25);
    Noise noise(0xB0B0u + static_cast<std::uint32_t>(variant));
    SvFilter clickBand;
    clickBand.Set(3200, 1.5);
    double phase = 0;
    out.Paint(0, 0.25, 0, false, [&](double t) {
        // The pitch leaps from `from` towards `to`: variant 0 starts at 330 Hz and has reached
        // about 678 after 16 ms.
        const double f = shape.to - (shape.to - shape.from) * FastMath::Exp(-t / 0.016);
        phase += f / Wave::RATE;
        const double attack = std::min(1.0, t / 0.0015);
        double value = FastMath::SinCycles(phase) * FastMath::Exp(-t / shape.decay);
        // The overtone sits slightly above the octave and dies in less than half the time, so it
        // colours only the onset.
        value += 0.28 * FastMath::SinCycles(phase * 2.02) * FastMath::Exp(-t / (shape.decay * 0.45));
        value += clickBand.Band(noise.Next()) * FastMath::Exp(-t / 0.0025) * 0.6;
        return value * attack;
    });
    return out;
}

// Three bells climb from left to right. The swoop is painted after rendering, so it stays outside
// the reverb.
Wave EffectSounds::Steal() {
    Arrangement sound(0.8, false);
    sound.SetReverb(Reverb(0.35, 0.5, 1.0));
    sound.Add({&Voices::Bell, {At(0.0, 0.08, 88, 0.8f, -0.3f), At(0.045, 0.08, 92, 0.85f, 0.0f), At(0.09, 0.12, 95, 0.9f, 0.3f)},
               0.8f, 0, 0.3f, 0});
    Wave out = sound.Render();
    double phase = 0;
    out.Paint(0, 0.14, 0, false, [&](double t) {
        // Two octaves up, from 600 to 2400 Hz; the half sine below brings the level to zero at
        // both ends.
        const double f = 600.0 * std::pow(4.0, t / 0.14);
        phase += f / Wave::RATE;
        return FastMath::SinCycles(phase) * std::sin(3.14159265 * t / 0.14) * 0.35;
    });
    return out;
}

Wave EffectSounds::Jump() {
    Wave out = Wave::OfSeconds(0.34);
    double phase = 0;
    Oscillator tri(Oscillator::ShapeType::Triangle);
    out.Paint(0, 0.34, 0, false, [&](double t) {
        // Rises from 220 towards 640 Hz with a wobble of 3% fourteen times a second. The sine and
        // the triangle both follow this value, each keeping its own phase.
        const double f = (220.0 + 420.0 * (1.0 - FastMath::Exp(-t / 0.07))) * (1.0 + 0.03 * FastMath::SinCycles(14 * t));
        phase += f / Wave::RATE;
        const double env = std::min(1.0, t / 0.005) * FastMath::Exp(-t / 0.1);
        return (0.7 * FastMath::SinCycles(phase) + 0.35 * tri.Next(f)) * env;
    });
    return out;
}

Wave EffectSounds::Land() {
    Wave out = Wave::OfSeconds(0.28);
    double phase = 0;
    Noise noise(0x1A2Du);
    SvFilter puff;
    puff.Set(900, 0.7);
    out.Paint(0, 0.28, 0, false, [&](double t) {
        phase += (48.0 + 75.0 * FastMath::Exp(-t / 0.03)) / Wave::RATE;
        const double body = FastMath::SinCycles(phase) * FastMath::Exp(-t / 0.065);
        const double dust = puff.Low(noise.Next()) * FastMath::Exp(-t / 0.035) * 0.9;
        // Driving the sum by 1.4 into tanh thickens the thump and bounds it, whatever body and
        // dust add up to.
        return std::tanh(1.4 * (body + dust)) * std::min(1.0, t / 0.002);
    });
    return out;
}

Wave EffectSounds::Fall() {
    Wave out = Wave::OfSeconds(1.4);
    double phase = 0;
    Noise noise(0xFA11u);
    SvFilter air;
    out.Paint(0, 1.4, 0, false, [&](double t) {
        // Falls from 1500 to 170 Hz by 1.15 s; the min then holds it there while the sound fades
        // out.
        const double glide = 1500.0 * std::pow(170.0 / 1500.0, std::min(t, 1.15) / 1.15);
        const double f = glide * (1.0 + 0.02 * FastMath::SinCycles(7 * t));
        phase += f / Wave::RATE;
        // The wind follows the tone at one and a half times its frequency, so both fall together.
        air.Set(f * 1.5, 3.0);
        double env = std::min(1.0, t / 0.03);
        if (t > 1.05) env *= FastMath::Exp(-(t - 1.05) / 0.08);
        const double tone = FastMath::SinCycles(phase) + 0.15 * std::sin(2 * TWO_PI * phase);
        return (0.6 * tone + 0.5 * air.Band(noise.Next())) * env;
    });
    return out;
}

// The third rocket's burst ends at 1.05 + 0.5 + 1.4 = 2.95 s, which leaves 0.45 s for the reverb
// to ring. Moving a rocket later needs a longer wave.
Wave EffectSounds::Fireworks() {
    Wave dry = Wave::OfSeconds(3.4);
    Rocket(dry, 0.0, -0.5f, 0xF1u);
    Rocket(dry, 0.55, 0.45f, 0xF2u);
    Rocket(dry, 1.05, 0.0f, 0xF3u);
    Wave out = dry;
    out.Mix(Reverb(0.7, 0.35, 1.0).Process(dry, false), 0.5f);
    return out;
}

Wave EffectSounds::UltimateLoop() {
    // One bar at 120 beats a minute: a pulsing power chord on the eighths, a sub on the beats,
    // hats on the sixteenths. Every note wraps, so the bar loops without a seam.
    Score score(120);
    Arrangement loop(score.BarSeconds(), true);
    std::vector<Note> chord;
    for (int step = 0; step < 16; step += 2) {
        for (double midi : {40.0, 47.0, 52.0, 59.0}) {
            // Each chord lasts 1.4 steps of the 2 between strikes, and the gap makes the pulse.
            // Strikes on the beat are louder than those between. The notes are only roots and
            // fifths of E.
            chord.push_back(At(step * score.StepSeconds(), score.StepSeconds() * 1.4, midi, step % 4 == 0 ? 0.95f : 0.7f));
        }
    }
    loop.Add({&Voices::Lead, chord, 0.45f, 0, 0, 0});
    loop.Add({&Voices::Bass, score.Line(0, "E2 - - . E2 - - . E2 - - . E2 - - .", 0.9f), 0.7f, 0, 0, 0});
    loop.Add({&Drums::ClosedHat, score.Hits(0, "x o x o x o x o x o x o x o x o"), 0.4f, 0.2f, 0, 0});
    loop.Add({&Drums::Kick, score.Hits(0, "x . . . x . . . x . . . x . . ."), 0.5f, 0, 0, 0});
    return loop.Render();
}

Wave EffectSounds::ButtonClick() {
    Wave out = Wave::OfSeconds(0.08);
    double phase = 0;
    Noise noise(0xC11Cu);
    out.Paint(0, 0.08, 0, false, [&](double t) {
        // Falls from 1900 to 1300 Hz within a few milliseconds, which is heard as a tap rather
        // than a slide.
        const double f = 1300.0 + 600.0 * FastMath::Exp(-t / 0.006);
        phase += f / Wave::RATE;
        const double tone = FastMath::SinCycles(phase) * FastMath::Exp(-t / 0.013);
        const double tick = noise.Next() * FastMath::Exp(-t / 0.0007) * 0.5;
        return (tone + tick) * std::min(1.0, t / 0.0004);
    });
    return out;
}

Wave EffectSounds::Toggle() {
    Wave out = Wave::OfSeconds(0.16);
    for (const auto& [start, f] : {std::pair{0.0, 880.0}, std::pair{0.055, 1320.0}}) {
        // Oscillator and filter are made anew for each tone, so the second one, a fifth higher,
        // starts from rest. It enters at 55 ms, while the first is still fading.
        Oscillator square(Oscillator::ShapeType::Square);
        SvFilter soft;
        soft.Set(3500, 0.7);
        const double freq = f;  // a lambda captures a variable, not a structured binding (clang 14)
        out.Paint(start, 0.07, 0, false, [&](double t) {
            const double env = std::min(1.0, t / 0.002) * FastMath::Exp(-t / 0.02);
            return (soft.Low(square.Next(freq)) * 0.5 + 0.5 * FastMath::SinCycles(freq * t)) * env;
        });
    }
    return out;
}

Wave EffectSounds::ScreenOpen() {
    Wave dry = Wave::OfSeconds(0.9);
    Noise noise(0x0BE4u);
    SvFilter band;
    dry.Paint(0, 0.3, 0, false, [&](double t) {
        // The whoosh opens from 500 to 3500 Hz in 0.3 s, with equal pitch steps in equal times.
        band.Set(500.0 * std::pow(7.0, t / 0.3), 2.5);
        return band.Band(noise.Next()) * std::sin(3.14159265 * t / 0.3) * 1.1;
    });
    // The bells go onto the dry wave before the copy below, so they share the whoosh's reverb.
    Voices::Bell(dry, At(0.12, 0.1, 84, 0.55f, -0.2f), false);
    Voices::Bell(dry, At(0.16, 0.1, 91, 0.5f, 0.2f), false);
    Wave out = dry;
    out.Mix(Reverb(0.45, 0.5, 1.0).Process(dry, false), 0.35f);
    return out;
}

Wave EffectSounds::Win() {
    Arrangement fanfare(3.2, false);
    fanfare.SetReverb(Reverb(0.6, 0.4, 1.0));
    // A pickup climbs G, C, E, G; the last note then returns at 0.8 s. The brass chord, the low
    // tom and the crash share that start time and must move with it.
    fanfare.Add({&Voices::Brass,
                 {At(0.0, 0.09, 67, 0.75f), At(0.1, 0.09, 72, 0.8f), At(0.2, 0.09, 76, 0.85f), At(0.3, 0.3, 79, 0.95f),
                  At(0.65, 0.13, 76, 0.8f), At(0.8, 1.1, 79, 1.0f)},
                 0.9f, 0, 0.25f, 0});
    fanfare.Add({&Voices::Brass, {At(0.8, 1.1, 60, 0.8f, -0.3f), At(0.8, 1.1, 64, 0.8f, 0.3f), At(0.8, 1.1, 67, 0.8f, -0.1f)}, 0.55f, 0,
                 0.3f, 0});
    fanfare.Add({&Drums::Tom, {At(0.0, 0.1, 43, 0.6f), At(0.3, 0.1, 43, 0.7f), At(0.8, 0.1, 36, 1.0f)}, 0.6f, 0, 0.2f, 0});
    fanfare.Add({&Drums::Crash, {At(0.8, 0.1, 60, 0.9f)}, 0.4f, 0, 0.2f, 0});
    fanfare.Add({&Voices::Bell, {At(0.95, 0.1, 84, 0.6f, -0.4f), At(1.03, 0.1, 88, 0.6f, -0.1f), At(1.11, 0.1, 91, 0.6f, 0.2f),
                                 At(1.19, 0.4, 96, 0.7f, 0.4f)},
                 0.35f, 0, 0.4f, 0});
    return fanfare.Render();
}

Wave EffectSounds::Fail() {
    Wave dry = Wave::OfSeconds(2.5);
    // Four steps down by semitone from G to E. Only the last, longer note gets the vibrato and the
    // droop.
    const Note notes[4] = {At(0.0, 0.34, 67, 0.8f), At(0.4, 0.34, 66, 0.8f), At(0.8, 0.34, 65, 0.8f), At(1.2, 0.9, 64, 0.85f)};
    for (int i = 0; i < 4; ++i) Trombone(dry, notes[i], i == 3);
    Wave out = dry;
    out.Mix(Reverb(0.45, 0.5, 1.0).Process(dry, false), 0.3f);
    return out;
}

Wave EffectSounds::Coin() {
    Wave out = Wave::OfSeconds(0.5);
    for (const auto& [start, length, midi] : {std::tuple{0.0, 0.075, 83.0}, std::tuple{0.075, 0.4, 88.0}}) {
        Oscillator square(Oscillator::ShapeType::Square);
        SvFilter soft;
        soft.Set(6000, 0.7);
        const double f = Note{0, 0, midi}.Frequency();
        const double stop = length;
        const bool first = start == 0.0;
        out.Paint(start, length, 0, false, [&](double t) {
            // The first note stays level and stops where the second, a fourth higher, begins; only
            // the second rings away.
            double env = std::min(1.0, t / 0.002) * (first ? 1.0 : FastMath::Exp(-t / 0.12));
            // Ramps to zero over the last 4 ms, without which the level first note would end in a
            // click.
            env *= std::min(1.0, (stop - t) / 0.004);
            return (0.4 * soft.Low(square.Next(f)) + 0.5 * FastMath::SinCycles(f * t)) * env;
        });
    }
    return out;
}

Wave EffectSounds::Cheer() {
    Wave dry = Wave::OfSeconds(2.2);
    // Voices, claps and whistles draw from this generator in turn, so an added draw changes
    // everything chosen after it.
    Noise choose(0xC4EEu);
    for (int voice = 0; voice < 36; ++voice) {
        const double start = choose.Range(0.0f, 0.14f);
        const double length = choose.Range(0.85f, 1.45f);
        // Every third voice is a high one, 12 of the 36.
        const double pitch = voice % 3 == 0 ? choose.Range(240.0f, 380.0f) : choose.Range(150.0f, 260.0f);
        // The latest possible voice ends at 0.14 + 1.45 + 0.3 = 1.89 s, inside the 2.2 s of the
        // wave.
        CrowdVoice(dry, start, length, pitch, choose.Range(-0.8f, 0.8f), 0x5000u + static_cast<std::uint32_t>(voice));
    }
    Noise hiss(0xC1A9u);
    SvFilter band;
    band.Set(1800, 0.8);
    dry.Paint(0, 1.9, 0, false, [&](double t) {
        double env = std::min(1.0, t / 0.1);
        if (t > 1.1) env *= FastMath::Exp(-(t - 1.1) / 0.25);
        return band.Band(hiss.Next()) * env * 0.2;
    });
    for (int k = 0; k < 24; ++k) {
        const double t = choose.Range(0.05f, 1.5f);
        Drums::Clap(dry, At(t, 0.05, 60, choose.Range(0.3f, 0.7f), choose.Range(-0.9f, 0.9f)), false);
    }
    for (const float pan : {-0.6f, 0.5f}) {
        double phase = 0;
        const double start = choose.Range(0.1f, 0.4f);
        dry.Paint(start, 0.45, pan, false, [&](double t) {
            // Each whistle arcs from 1900 up to 2800 Hz and back, with a fast 40 Hz trill on top.
            const double f = 1900.0 + 900.0 * std::sin(3.14159265 * std::min(1.0, t / 0.45)) + 40 * FastMath::SinCycles(9 * t);
            phase += f / Wave::RATE;
            return FastMath::SinCycles(phase) * std::sin(3.14159265 * t / 0.45) * 0.2;
        });
    }
    Wave out = dry;
    out.Mix(Reverb(0.55, 0.5, 1.0).Process(dry, false), 0.3f);
    return out;
}

Wave EffectSounds::CountdownTick() {
    // One second: a tick on the second, a quieter tock on the half. Loops under the countdown.
    Wave out = Wave::OfSeconds(1.0);
    // Wrapping carries whatever rings past the end round to the start, as the loop needs.
    Drums::Block(out, At(0.0, 0.05, MidiOf(1250), 1.0f), true);
    Drums::Block(out, At(0.5, 0.05, MidiOf(880), 0.45f), true);
    return out;
}

Wave EffectSounds::Rebirth() {
    Arrangement sound(2.0, false);
    sound.SetReverb(Reverb(0.7, 0.35, 1.0));
    std::vector<Note> arpeggio;
    const double notes[7] = {72, 76, 79, 84, 88, 91, 96};
    // Seven bells 60 ms apart grow from 0.55 to 0.85 in velocity while crossing from left to
    // right.
    for (int i = 0; i < 7; ++i) arpeggio.push_back(At(i * 0.06, 0.12, notes[i], 0.55f + 0.05f * i, -0.6f + 0.2f * i));
    sound.Add({&Voices::Bell, arpeggio, 0.5f, 0, 0.45f, 0});
    sound.Add({&Voices::Pad, {At(0.0, 0.8, 60, 0.9f), At(0.0, 0.8, 64, 0.9f), At(0.0, 0.8, 67, 0.9f), At(0.0, 0.8, 71, 0.9f)}, 1.1f, 0,
               0.4f, 0});
    Wave out = sound.Render();
    Noise noise(0x4EB1u);
    SvFilter band;
    // This sweep from 300 to 4800 Hz is added after rendering and so stays dry.
    out.Paint(0, 0.7, 0, false, [&](double t) {
        band.Set(300.0 * std::pow(16.0, t / 0.7), 3.0);
        return band.Band(noise.Next()) * std::sin(3.14159265 * t / 0.7) * 0.45;
    });
    return out;
}

Wave EffectSounds::RouletteLoop() {
    // Half a second of ratchet: six clicks, alternately higher and lower.
    Wave out = Wave::OfSeconds(0.5);
    // The clicks are 1/12 s apart, so a seventh would fall exactly on the loop point. The count
    // must stay even, or two clicks of the same pitch would meet at the seam.
    for (int k = 0; k < 6; ++k) {
        Drums::Block(out, At(k / 12.0, 0.03, MidiOf(k % 2 == 0 ? 2300 : 1900), k % 2 == 0 ? 0.85f : 0.6f, k % 2 == 0 ? -0.15f : 0.15f), true);
    }
    return out;
}

Wave EffectSounds::Buy() {
    Arrangement sound(1.4, false);
    sound.SetReverb(Reverb(0.5, 0.4, 1.0));
    sound.Add({&Drums::Block, {At(0.0, 0.03, MidiOf(620), 0.9f)}, 0.7f, 0, 0.1f, 0});
    sound.Add({&Drums::Clap, {At(0.0, 0.03, 60, 0.6f)}, 0.35f, 0, 0.1f, 0});
    sound.Add({&Voices::Bell, {At(0.06, 0.3, 88, 0.8f, -0.2f), At(0.06, 0.3, 92, 0.75f, 0.2f), At(0.06, 0.3, 95, 0.7f), At(0.06, 0.3, 100, 0.6f)},
               0.55f, 0, 0.35f, 0});
    Noise choose(0xB4Bu);
    std::vector<Note> coins;
    for (int k = 0; k < 7; ++k) {
        // The pitches are fractional, so the coins jingle slightly out of tune with the chord
        // above.
        coins.push_back(At(choose.Range(0.08f, 0.5f), 0.05, choose.Range(96.0f, 103.0f), choose.Range(0.3f, 0.6f), choose.Range(-0.7f, 0.7f)));
    }
    sound.Add({&Voices::Bell, coins, 0.3f, 0, 0.4f, 0});
    return sound.Render();
}

}  // namespace soundgen
