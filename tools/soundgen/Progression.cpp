/*
 * Parses chord symbols into a root and intervals, looks up the chord that sounds at a step, and
 * turns a chord into MIDI notes. The constructor parses every bar up front, so a bad symbol throws
 * there and not in the middle of a piece. Voice keeps no state: the caller passes the last voicing
 * back in to get smooth movement.
 */
#include "Progression.h"

#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace soundgen {

Progression::Progression(const std::vector<std::string>& bars, int stepsPerBar) : _stepsPerBar(stepsPerBar) {
    for (const auto& bar : bars) {
        std::istringstream symbols(bar);
        std::vector<Chord> chords;
        for (std::string symbol; symbols >> symbol;) chords.push_back(Parse(symbol));
        // A bar of nothing but spaces is rejected too, so At can count on at least one chord in
        // each bar.
        if (chords.empty()) throw std::invalid_argument("a bar without a chord");
        _bars.push_back(std::move(chords));
    }
}

const Progression::Chord& Progression::At(int bar, int step) const {
    // The second modulo brings negative bars into range: with 4 bars, -1 becomes 3.
    const auto& chords = _bars[static_cast<std::size_t>(((bar % Bars()) + Bars()) % Bars())];
    const int count = static_cast<int>(chords.size());
    // With 16 steps and two chords, steps 0 to 7 give the first and 8 to 15 the second. The
    // minimum keeps a step beyond the bar on its last chord.
    const int index = std::min(count - 1, step * count / _stepsPerBar);
    return chords[static_cast<std::size_t>(index)];
}

int Progression::PitchClass(const std::string& name) {
    static const int NATURALS[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("not a note: " + name);
    int pc = NATURALS[name[0] - 'A'];
    if (name.size() > 1 && name[1] == '#') ++pc;
    if (name.size() > 1 && name[1] == 'b') --pc;
    // Wraps the accidentals that leave the octave: Cb is -1 and becomes 11, B# is 12 and becomes
    // 0.
    return (pc + 12) % 12;
}

Progression::Chord Progression::Parse(const std::string& symbol) {
    Chord chord;
    chord.root = PitchClass(symbol);
    const std::size_t rootLength = symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1;
    const std::string quality = symbol.substr(rootLength);
    if (quality.empty()) {
        chord.intervals = {0, 4, 7};
    } else if (quality == "m") {
        chord.intervals = {0, 3, 7};
    } else if (quality == "7") {
        chord.intervals = {0, 4, 7, 10};
    } else if (quality == "maj7") {
        chord.intervals = {0, 4, 7, 11};
    } else if (quality == "m7") {
        chord.intervals = {0, 3, 7, 10};
    } else if (quality == "sus4") {
        chord.intervals = {0, 5, 7};
    } else if (quality == "sus2") {
        chord.intervals = {0, 2, 7};
    } else if (quality == "add9") {
        chord.intervals = {0, 4, 7, 14};
    } else if (quality == "6") {
        chord.intervals = {0, 4, 7, 9};
    } else if (quality == "dim") {
        chord.intervals = {0, 3, 6};
    } else {
        throw std::invalid_argument("unknown chord: " + symbol);
    }
    return chord;
}

std::vector<int> Progression::Voice(const Chord& chord, int low, const std::vector<int>& previous) {
    // Every inversion whose lowest note lies in the octave from `low`.
    std::vector<std::vector<int>> candidates;
    const int count = static_cast<int>(chord.intervals.size());
    for (int inversion = 0; inversion < count; ++inversion) {
        std::vector<int> notes;
        // One below the lowest allowed note, so the first tone is never pushed up an octave.
        int last = low - 1;
        for (int k = 0; k < count; ++k) {
            const int interval = chord.intervals[static_cast<std::size_t>((inversion + k) % count)];
            // The first note of this pitch class at or above `low`. For C major from 55 the tones
            // come out as 60, 64 and 55, and the loop below lifts the last to 67 to keep the notes
            // ascending.
            int note = low + ((chord.root + interval - low) % 12 + 12) % 12;
            while (note <= last) note += 12;
            notes.push_back(note);
            last = note;
        }
        candidates.push_back(std::move(notes));
    }
    // Distances pair the notes by position, so they need equal counts. For a first chord, or after
    // one of another size, root position is used.
    if (previous.size() != static_cast<std::size_t>(count)) return candidates.front();
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int c = 0; c < count; ++c) {
        int distance = 0;
        for (int k = 0; k < count; ++k) {
            distance += std::abs(candidates[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] -
                                 previous[static_cast<std::size_t>(k)]);
        }
        // A tie keeps the earlier inversion.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return candidates[static_cast<std::size_t>(best)];
}

}  // namespace soundgen
