#pragma once

#include <string>
#include <vector>

#include "Note.h"
#include "Progression.h"

namespace soundgen {

// Turns lines of steps into notes. A line is a run of whitespace-separated tokens, one per step
// (a sixteenth by default), across as many bars as it is long; "|" tokens only mark bars.
class Score {
public:
    explicit Score(double bpm, int stepsPerBeat = 4, int beatsPerBar = 4);

    double StepSeconds() const { return _stepSeconds; }
    int StepsPerBar() const { return _stepsPerBar; }
    double BarSeconds() const { return _stepSeconds * _stepsPerBar; }
    // Delays every second step by this fraction of a step.
    void SetSwing(double swing) { _swing = swing; }

    // A melody: a note name starts a note ("C5", "F#4", "Bb3"; "!" after it accents it, "'"
    // softens it), "-" holds it, "." rests.
    std::vector<Note> Line(int bar, const std::string& steps, float velocity = 0.8f, int transpose = 0) const;
    // Drum hits of one step each: "X" accented, "x" normal, "o" ghost, "." none.
    std::vector<Note> Hits(int bar, const std::string& steps, double midi = 60) const;
    // Tones of the chord sounding at each step: "1" root, "3", "5", "7" (the octave for a
    // triad), "8" the root an octave up, "9" the ninth; "-" holds, "." rests. The root is the
    // first one at or above `low`.
    std::vector<Note> Tones(const Progression& chords, int bar, const std::string& steps, int low, float velocity) const;
    // Whole chords: "x" (or "X" accented) strikes the chord sounding then, "-" holds it, "."
    // rests. Voiced from `low` up, each voicing led from the one before.
    std::vector<Note> Chords(const Progression& chords, int bar, const std::string& steps, int low, float velocity) const;

    static int Midi(const std::string& name);

private:
    struct Step {
        std::string token;
        int index;  // steps from the first bar's start
    };
    static std::vector<Step> Steps(const std::string& line);
    double TimeOf(int bar, int step) const;
    // How many steps the token at `at` lasts (itself and the holds after it).
    static int Held(const std::vector<Step>& steps, std::size_t at);

    double _stepSeconds;
    int _stepsPerBar;
    double _swing = 0;
};

}  // namespace soundgen
