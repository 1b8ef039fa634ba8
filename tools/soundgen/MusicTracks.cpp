/*
 * Composes three looping pieces as text patterns and renders each to a mastered wave. Every track
 * follows the same path: a Score sets the tempo, a Progression holds one entry per bar, and
 * melody, chords, bass and drums are turned into notes and added to a wrapping Arrangement. The
 * number of chord entries fixes the length of the song, so patterns, start bars and repeat counts
 * have to add up to it. Finish then levels the rendered result.
 */
#include "MusicTracks.h"

#include <string>
#include <vector>

#include "Arrangement.h"
#include "Drums.h"
#include "Mastering.h"
#include "Progression.h"
#include "Score.h"
#include "Voices.h"

namespace soundgen {
namespace {

// The loudness is the RMS of the whole track, so all the pieces sit at the same level before
// limiting.
constexpr double MUSIC_LOUDNESS_DB = -18.5;
constexpr double MUSIC_CEILING_DB = -1.0;

using Notes = std::vector<Note>;

// `more` must be a different vector from `to`, since a vector cannot insert a range of its own
// elements.
void Append(Notes& to, const Notes& more) { to.insert(to.end(), more.begin(), more.end()); }

// The same one-bar pattern in every bar of [first, first + count).
std::string Repeat(const std::string& bar, int count) {
    // Each copy ends in a bar line, as the melody strings do, so the results can be joined: two
    // copies of "x ." give "x . | x . | ".
    std::string line;
    for (int i = 0; i < count; ++i) line += bar + " | ";
    return line;
}

Wave Finish(Wave wave) {
    // The kick and the bass are a little lopsided.
    Mastering::RemoveOffset(wave);
    // A window of 0 measures the whole track. This comes after the offset is removed, because the
    // offset would count as loudness, and before the limiter, because the gain may lift peaks over
    // the ceiling.
    Mastering::SetLoudness(wave, 0, MUSIC_LOUDNESS_DB);
    Mastering::Limit(wave, MUSIC_CEILING_DB);
    return wave;
}

}  // namespace

Wave MusicTracks::Menu() {
    Score score(100);
    score.SetSwing(0.14);
    // A (half cadence), A' (resolved), B; then round to A.
    const Progression chords({"F", "Am", "Bb", "C", "F", "Am", "Gm", "C",        //
                              "F", "Am", "Bb", "C", "F", "Am", "Bb C", "F",      //
                              "Dm", "Bb", "F", "C", "Dm", "Bb", "Gm", "C7"},
                             score.StepsPerBar());
    // 24 bars, eight to a section; "Bb C" is a single entry and so shares one bar. At 100 beats a
    // minute a bar lasts 2.4 s and the loop 57.6 s.
    const int bars = chords.Bars();
    Arrangement song(bars * score.BarSeconds(), true);
    song.SetReverb(Reverb(0.6, 0.45, 0.9));
    // Three sixteenths, 0.45 s here. Deriving the echo from the step keeps it in time if the tempo
    // changes.
    song.SetEcho(EchoDelay(score.StepSeconds() * 3, 0.3, 0.4));

    // Six bars that open both A sections. With a two-bar ending each makes eight, so only the
    // endings differ.
    const std::string call =
        "C5 - - - A4 - C5 - F5 - - - E5 - C5 - | E5 - - - C5 - - - A4 - - - . . . . | "
        "D5 - - - Bb4 - D5 - F5 - - - G5 - F5 - | E5 - - - - - - - G4 - A4 - Bb4 - - - | "
        "C5 - - - A4 - C5 - F5 - - - E5 - C5 - | E5 - - - C5 - - - A5 - - - G5 - - - | ";
    const std::string openEnd = "D5 - - - Bb4 - G4 - A4 - Bb4 - C5 - D5 - | E5 - - - - - - - G5 - - - . . . . | ";
    const std::string closedEnd = "F5 - - - D5 - Bb4 - E5 - - - D5 - C5 - | F5 - - - - - - - - - - - . . . . | ";
    const std::string bridge =
        "A5 - - - - - G5 - F5 - - - D5 - - - | F5 - - - - - D5 - Bb4 - - - . . C5 D5 | "
        "C5 - - - A4 - - - C5 - F5 - A5 - - - | G5 - - - - - - - E5 - - - . . . . | "
        "A5 - - - - - G5 - F5 - - - A5 - - - | Bb5 - - - - - A5 - G5 - - - F5 - - - | "
        "G5 - - - D5 - - - Bb4 - - - D5 - - - | E5 - - - - - - - C5 - D5 - E5 - G5 - | ";
    // 6 + 2 + 6 + 2 + 8 = 24 bars, the full length of the song.
    const Notes melody = score.Line(0, call + openEnd + call + closedEnd + bridge, 0.8f);
    song.Add({&Voices::Mallet, melody, 0.95f, 0.1f, 0.3f, 0.28f});
    // The second A is lit by a bell an octave up.
    song.Add({&Voices::Bell, score.Line(8, call + closedEnd, 0.45f, 12), 0.16f, -0.3f, 0.4f, 0.3f});

    song.Add({&Voices::Piano, score.Chords(chords, 0, Repeat("x - - - - - - . x - - x - - - .", bars), 53, 0.6f), 0.55f, -0.15f,
              0.25f, 0});
    // The pad enters only for the bridge, bars 16 to 23.
    song.Add({&Voices::Pad, score.Chords(chords, 16, Repeat("x - - - - - - - - - - - - - - -", 8), 57, 0.6f), 0.6f, 0, 0.5f, 0});
    song.Add({&Voices::Bass, score.Tones(chords, 0, Repeat("1 - - . . . 1 - 5 - - . . . 8 -", bars), 36, 0.75f), 0.9f, 0, 0, 0});

    Notes kick, snare, shaker;
    // Drums are gathered bar by bar so that single bars can differ, then each drum is added once
    // as its own part.
    for (int bar = 0; bar < bars; ++bar) {
        Append(kick, score.Hits(bar, "x . . . . . . . x . . x . . . ."));
        Append(shaker, score.Hits(bar, "o . x . o . x . o . x . o . x ."));
        // Fills close the first A and the whole song, where the last one leads back into the
        // opening.
        const bool fill = bar == bars - 1 || bar == 7;
        Append(snare, score.Hits(bar, fill ? ". . . . x . . . . . o . x o x x" : ". . . . x . . . . . . . x . . ."));
    }
    song.Add({&Drums::Kick, kick, 0.8f, 0, 0, 0});
    song.Add({&Drums::Snare, snare, 0.32f, 0.05f, 0.3f, 0});
    song.Add({&Drums::Shaker, shaker, 0.32f, 0.35f, 0.1f, 0});
    return Finish(song.Render());
}

Wave MusicTracks::Arena() {
    Score score(124);
    // Intro, A (open), A' (resolved), B; then round to the intro.
    const Progression chords({"G", "Em", "C", "D",                              //
                              "G", "Em", "C", "D", "G", "Em", "C", "D",         //
                              "G", "Em", "C", "D", "G", "Em", "C D", "G",       //
                              "C", "D", "Bm", "Em", "C", "D", "Am", "D"},
                             score.StepsPerBar());
    // 28 bars: a four-bar intro and three sections of eight, about 54 s at 124 beats a minute.
    const int bars = chords.Bars();
    Arrangement song(bars * score.BarSeconds(), true);
    song.SetReverb(Reverb(0.5, 0.5, 1.0));
    song.SetEcho(EchoDelay(score.StepSeconds() * 3, 0.28, 0.5));

    // Five bars shared by both A sections; either ending adds three to make eight.
    const std::string hook =
        "B4 - D5 - G5 - - D5 - - G5 - A5 - B5 - | A5 - G5 - - - E5 - - - . . . . . . | "
        "E5 - G5 - C6 - - B5 - - A5 - G5 - E5 - | F#5 - - - A5 - - - D5 - - - . . . . | "
        "B4 - D5 - G5 - - D5 - - G5 - A5 - B5 - | ";
    const std::string openEnd =
        "A5 - G5 - - - B5 - - - G5 - E5 - - - | E5 - G5 - C6 - - B5 - - A5 - G5 - A5 - | "
        "F#5 - - - D5 - - - . . . . D5 E5 F#5 - | ";
    const std::string closedEnd =
        "B5 - A5 - - - G5 - - - E5 - G5 - - - | E5 - G5 - C6 - B5 - A5 - - - F#5 - - - | "
        "G5 - - - - - - - - - - - . . . . | ";
    const std::string bridge =
        "G5 - - - - - - - E5 - - - G5 - - - | A5 - - - - - - - F#5 - - - D5 - - - | "
        "F#5 - - - - - - - D5 - - - B4 - - - | G5 - - - - - - - B4 - - - E5 - - - | "
        "E5 - - - - - - - G5 - - - C6 - - - | B5 - - - - - A5 - - - - - F#5 - - - | "
        "E5 - - - C5 - - - A4 - - - C5 - E5 - | F#5 - - - - - - - A5 - - - - - - - | ";
    // The lead waits for the intro to pass and fills bars 4 to 27.
    song.Add({&Voices::Lead, score.Line(4, hook + openEnd + hook + closedEnd + bridge, 0.8f), 0.5f, 0.05f, 0.18f, 0.22f});
    // Doubles the lead in the second A only, bars 12 to 19, shifted up by 12 semitones.
    song.Add({&Voices::Chip, score.Line(12, hook + closedEnd, 0.6f, 12), 0.2f, -0.25f, 0.1f, 0.3f});

    song.Add({&Voices::Piano, score.Chords(chords, 0, Repeat(". . x - . . x - . . x - . . x -", bars), 55, 0.55f), 0.45f, -0.2f,
              0.15f, 0});
    // Bars 20 to 27, so the sustained chords set the B section apart from the driving ones before
    // it.
    song.Add({&Voices::Pad, score.Chords(chords, 20, Repeat("x - - - - - - - - - - - - - - -", 8), 55, 0.6f), 0.55f, 0, 0.4f, 0});
    // The arpeggio joins at the second A and its 16 bars run to the end of the song.
    song.Add({&Voices::Pluck, score.Tones(chords, 12, Repeat("1 5 8 5 3 5 8 5 1 5 8 5 3 5 8 5", 16), 55, 0.55f), 0.3f, 0.3f,
              0.15f, 0.2f});
    song.Add({&Voices::Bass, score.Tones(chords, 0, Repeat("1 . 8 . 1 . 8 . 1 . 8 . 1 . 8 .", bars), 40, 0.8f), 0.8f, 0, 0, 0});

    Notes kick, clap, closed, open, snare, crash, tom;
    for (int bar = 0; bar < bars; ++bar) {
        Append(kick, score.Hits(bar, "x . . . x . . . x . . . x . . ."));
        // The intro builds in layers: kick and closed hats first, claps from bar 2, open hats from
        // bar 4 together with the lead.
        if (bar >= 2) Append(clap, score.Hits(bar, ". . . . x . . . . . . . x . . ."));
        Append(closed, score.Hits(bar, "x o . o x o . o x o . o x o . o"));
        if (bar >= 4) Append(open, score.Hits(bar, ". . x . . . x . . . x . . . x ."));
        // Bars 3, 11 and 19 are the last of their sections, and the crashes below fall on the bar
        // after each. Changing a section's length means moving both.
        const bool fill = bar == 3 || bar == 11 || bar == 19;
        if (fill) Append(snare, score.Hits(bar, ". . . . . . . . x . o . x o x X"));
        if (bar == 4 || bar == 12 || bar == 20) Append(crash, score.Hits(bar, "X . . . . . . . . . . . . . . ."));
    }
    // The final bar has toms instead of a snare fill: two hits at 50, then two lower ones at 45,
    // leading down into the intro.
    Append(tom, score.Hits(bars - 1, ". . . . . . . . x . x . . . . .", 50));
    Append(tom, score.Hits(bars - 1, ". . . . . . . . . . . . x . x .", 45));
    song.Add({&Drums::Kick, kick, 0.85f, 0, 0, 0});
    song.Add({&Drums::Clap, clap, 0.45f, 0, 0.25f, 0});
    song.Add({&Drums::ClosedHat, closed, 0.35f, 0.3f, 0, 0});
    song.Add({&Drums::OpenHat, open, 0.3f, -0.3f, 0.05f, 0});
    song.Add({&Drums::Snare, snare, 0.4f, 0, 0.2f, 0});
    song.Add({&Drums::Crash, crash, 0.35f, 0.2f, 0.2f, 0});
    song.Add({&Drums::Tom, tom, 0.55f, 0, 0.2f, 0});
    return Finish(song.Render());
}

Wave MusicTracks::ArenaTwo() {
    Score score(136);
    // A (open), A' (resolved), B (rising to the dominant), a breakdown; then round to A.
    const Progression chords({"Am", "F", "C", "G", "Am", "F", "C", "G",   //
                              "Am", "F", "C", "G", "Am", "F", "G", "Am",  //
                              "F", "G", "Em", "Am", "F", "G", "E", "E",   //
                              "Am", "F", "Dm", "E"},
                             score.StepsPerBar());
    // 28 bars: three sections of eight and a breakdown of four, about 49 s at 136 beats a minute.
    const int bars = chords.Bars();
    Arrangement song(bars * score.BarSeconds(), true);
    song.SetReverb(Reverb(0.5, 0.4, 1.0));
    // Two sixteenths, about 0.22 s, a tighter echo than in the other two tracks.
    song.SetEcho(EchoDelay(score.StepSeconds() * 2, 0.3, 0.45));

    const std::string call =
        "E5 - - - A5 - - - G5 - E5 - - - C5 - | D5 - - - C5 - - - A4 - - - - - - - | "
        "E5 - - - G5 - - - A5 - G5 - - - E5 - | D5 - - - - - - - B4 - - - D5 - - - | ";
    const std::string openEnd =
        "E5 - - - A5 - - - G5 - E5 - - - C5 - | D5 - - - C5 - - - F5 - - - E5 - - - | "
        "E5 - - - G5 - - - C6 - B5 - - - G5 - | A5 - - - - - - - B5 - - - - - - - | ";
    const std::string closedEnd =
        "A5 - - - C6 - - - B5 - A5 - - - E5 - | F5 - - - A5 - - - C6 - - - A5 - - - | "
        "G5 - - - B5 - - - D6 - - - B5 - - - | A5 - - - - - - - - - - - . . . . | ";
    const std::string rise =
        "C6 - - - - - - - A5 - - - F5 - - - | D6 - - - - - - - B5 - - - G5 - - - | "
        "B5 - - - - - - - G5 - - - E5 - - - | C6 - - - B5 - - - A5 - - - E5 - - - | "
        "F5 - - - A5 - - - C6 - - - A5 - - - | G5 - - - B5 - - - D6 - - - B5 - - - | "
        "G#5 - - - - - - - B5 - - - - - - - | E5 - - - G#5 - - - B5 - - - D6 - - - | ";
    // Four bars each for the calls and endings and eight for the rise cover bars 0 to 23, leaving
    // the breakdown without the lead.
    const Notes lead = score.Line(0, call + openEnd + call + closedEnd + rise, 0.85f);
    song.Add({&Voices::Pluck, lead, 0.75f, 0.05f, 0.2f, 0.3f});
    // The same notes again on a second voice, much quieter, to give the plucked lead an edge.
    song.Add({&Voices::Chip, lead, 0.16f, -0.2f, 0.1f, 0.2f});
    // This pattern carries the four bars of the breakdown alone, in place of the lead.
    song.Add({&Voices::Mallet, score.Tones(chords, 24, Repeat("1 3 5 8 5 3 1 3 5 8 9 8 5 3 5 3", 4), 57, 0.6f), 0.5f, 0.25f, 0.3f,
              0.3f});

    song.Add({&Voices::Piano, score.Chords(chords, 0, Repeat("x - - x - - x - . . x - . . x -", 24), 53, 0.55f), 0.45f, -0.2f,
              0.15f, 0});
    // Twelve bars from bar 16, so the pad holds through both the B section and the breakdown and
    // ties them together.
    song.Add({&Voices::Pad, score.Chords(chords, 16, Repeat("x - - - - - - - - - - - - - - -", 12), 57, 0.6f), 0.6f, 0, 0.45f, 0});
    // The bass is split in two: a busy line for the first 24 bars and a sparse, softer one for the
    // breakdown. Their counts must meet at bar 24, or the bass would overlap or drop out.
    song.Add({&Voices::Bass, score.Tones(chords, 0, Repeat("1 - . 1 - . 1 - 1 - . 1 - . 8 -", 24), 33, 0.8f), 0.85f, 0, 0, 0});
    song.Add({&Voices::Bass, score.Tones(chords, 24, Repeat("1 - - - - - - - 1 - - - 5 - - -", 4), 33, 0.7f), 0.8f, 0, 0, 0});

    Notes kick, snare, closed, shaker, crash;
    for (int bar = 0; bar < bars; ++bar) {
        // From here snare and closed hats are silent, and only a thin kick and the shaker keep
        // time.
        const bool breakdown = bar >= 24;
        if (!breakdown) {
            Append(kick, score.Hits(bar, "x . . . . . x . x . . . . . . ."));
            const bool fill = bar == 7 || bar == 15 || bar == 23;
            Append(snare, score.Hits(bar, fill ? ". . . . x . . o . . x . x o x X" : ". . . . x . . o . . . . x . . ."));
            Append(closed, score.Hits(bar, "x . x . x . x . x . x . x . x ."));
        } else {
            // In the last bar the kicks close up from every eighth to every sixteenth, driving the
            // breakdown back into bar 0.
            Append(kick, score.Hits(bar, bar == bars - 1 ? "x . . . . . . . x . x . x x x x" : "x . . . . . . . x . . . . . . ."));
        }
        if (bar >= 16) Append(shaker, score.Hits(bar, "o o x o o o x o o o x o o o x o"));
        // One crash opens the song, and so also answers the breakdown on every repeat; the other
        // marks the start of B.
        if (bar == 0 || bar == 16) Append(crash, score.Hits(bar, "X . . . . . . . . . . . . . . ."));
    }
    song.Add({&Drums::Kick, kick, 0.85f, 0, 0, 0});
    song.Add({&Drums::Snare, snare, 0.5f, 0, 0.22f, 0});
    song.Add({&Drums::ClosedHat, closed, 0.35f, 0.3f, 0, 0});
    song.Add({&Drums::Shaker, shaker, 0.25f, -0.35f, 0.05f, 0});
    song.Add({&Drums::Crash, crash, 0.35f, -0.2f, 0.2f, 0});
    return Finish(song.Render());
}

}  // namespace soundgen
