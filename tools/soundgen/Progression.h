#pragma once

#include <string>
#include <vector>

namespace soundgen {

// The chords of a piece, bar by bar.
class Progression {
public:
    struct Chord {
        int root = 0;                 // pitch class, C = 0
        std::vector<int> intervals;  // semitones above the root, ascending, starting with 0
    };

    // One string per bar: a chord symbol, or several that share the bar equally ("Bb C").
    // Symbols: a root (C, F#, Bb) and a quality: "" major, "m", "7", "maj7", "m7", "sus4",
    // "sus2", "add9", "6", "dim".
    Progression(const std::vector<std::string>& bars, int stepsPerBar);

    int Bars() const { return static_cast<int>(_bars.size()); }
    // The chord sounding at `step` of `bar` (bars wrap round).
    const Chord& At(int bar, int step) const;

    static Chord Parse(const std::string& symbol);
    static int PitchClass(const std::string& name);
    // The chord's tones voiced at or above `low`, as close as possible to `previous` (the last
    // voicing) so that the inner voices move by small steps.
    static std::vector<int> Voice(const Chord& chord, int low, const std::vector<int>& previous);

private:
    std::vector<std::vector<Chord>> _bars;
    int _stepsPerBar;
};

}  // namespace soundgen
