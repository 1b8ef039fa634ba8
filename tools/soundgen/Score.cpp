/*
 * Splits a line of text into steps and turns those that start a sound into notes with times in
 * seconds. Line, Hits, Tones and Chords share the same path: Steps numbers the tokens, Held counts
 * the holds that follow and TimeOf places both ends on the swung grid, except that Hits gives each
 * note a fixed length. Tones and Chords also ask the Progression for the chord at each step.
 * Nothing is remembered between calls except the tempo, metre and swing.
 */
#include "Score.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace soundgen {

Score::Score(double bpm, int stepsPerBeat, int beatsPerBar)
    : _stepSeconds(60.0 / bpm / stepsPerBeat), _stepsPerBar(stepsPerBeat * beatsPerBar) {}

std::vector<Score::Step> Score::Steps(const std::string& line) {
    std::vector<Step> steps;
    std::istringstream tokens(line);
    int index = 0;
    for (std::string token; tokens >> token;) {
        // Bar marks take no number, so a step's index is also its place in the vector, and a
        // misplaced mark shifts nothing.
        if (token == "|") continue;
        steps.push_back({token, index++});
    }
    return steps;
}

double Score::TimeOf(int bar, int step) const {
    const int absolute = bar * _stepsPerBar + step;
    // Swing goes by the step count from the start of the piece. At 120 bpm with four steps a beat
    // a step is 0.125 s; with swing 0.2, step 5 falls at 0.625 + 0.025 = 0.65 s.
    return absolute * _stepSeconds + (absolute % 2 == 1 ? _swing * _stepSeconds : 0.0);
}

int Score::Held(const std::vector<Step>& steps, std::size_t at) {
    int length = 1;
    // Bar marks are already gone, so a hold can run across a bar line. Any other token, a rest
    // included, ends it.
    for (std::size_t k = at + 1; k < steps.size() && steps[k].token == "-"; ++k) ++length;
    return length;
}

int Score::Midi(const std::string& name) {
    std::size_t digits = 1;
    int accidental = 0;
    if (name.size() > 1 && name[1] == '#') accidental = 1;
    if (name.size() > 1 && name[1] == 'b') accidental = -1;
    if (accidental != 0) digits = 2;
    // Also catches the empty name and a bare "C" or "F#", before the octave is read.
    if (digits >= name.size()) throw std::invalid_argument("a note without an octave: " + name);
    // The octave belongs to the natural note: B#3 is C4, Cb4 is B3.
    const int natural = Progression::PitchClass(name.substr(0, 1));
    // Bb3 gives (3 + 1) * 12 + 11 - 1 = 58.
    return (std::stoi(name.substr(digits)) + 1) * 12 + natural + accidental;
}

std::vector<Note> Score::Line(int bar, const std::string& line, float velocity, int transpose) const {
    std::vector<Note> notes;
    const auto steps = Steps(line);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A copy, because the accent or softening mark must come off before Midi reads the octave.
        std::string token = steps[i].token;
        if (token == "-" || token == ".") continue;
        float v = velocity;
        if (token.back() == '!') {
            v = std::min(1.0f, velocity * 1.25f);
            token.pop_back();
        } else if (token.back() == '\'') {
            v = velocity * 0.65f;
            token.pop_back();
        }
        const int held = Held(steps, i);
        Note note;
        note.time = TimeOf(bar, steps[i].index);
        // Taken between two swung times, so notes join without gaps. With a step of 0.125 s and
        // swing 0.2, a note on an even step lasts 0.15 s and one on an odd step 0.1 s.
        note.length = TimeOf(bar, steps[i].index + held) - note.time;
        note.midi = Midi(token) + transpose;
        note.velocity = v;
        notes.push_back(note);
    }
    return notes;
}

std::vector<Note> Score::Hits(int bar, const std::string& line, double midi) const {
    std::vector<Note> notes;
    for (const auto& step : Steps(line)) {
        float v = 0;
        if (step.token == "X") v = 1.0f;
        if (step.token == "x") v = 0.78f;
        if (step.token == "o") v = 0.45f;
        // Any token other than the three hits is silent, holds included.
        if (v == 0) continue;
        Note note;
        note.time = TimeOf(bar, step.index);
        note.length = _stepSeconds;
        note.midi = midi;
        note.velocity = v;
        notes.push_back(note);
    }
    return notes;
}

std::vector<Note> Score::Tones(const Progression& chords, int bar, const std::string& line, int low, float velocity) const {
    std::vector<Note> notes;
    const auto steps = Steps(line);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string& token = steps[i].token;
        if (token == "-" || token == ".") continue;
        // A line may span several bars: with 16 steps a bar, index 18 is step 2 of the next bar.
        const int stepBar = bar + steps[i].index / _stepsPerBar;
        const auto& chord = chords.At(stepBar, steps[i].index % _stepsPerBar);
        // For an A chord and `low` 36, (9 - 36) % 12 is -3, which becomes 9 and gives 45. Adding
        // 12 is needed because % keeps the minus sign.
        const int root = low + ((chord.root - low) % 12 + 12) % 12;
        const auto& iv = chord.intervals;
        int offset = 0;
        switch (token[0]) {
            case '1': offset = 0; break;
            case '3': offset = iv.size() > 1 ? iv[1] : 4; break;
            case '5': offset = iv.size() > 2 ? iv[2] : 7; break;
            // The fourth interval of an add9 chord is 14, not a seventh, so the octave is played
            // instead. A "6" chord gives its sixth here.
            case '7': offset = iv.size() > 3 && iv[3] < 12 ? iv[3] : 12; break;
            case '8': offset = 12; break;
            case '9': offset = 14; break;
            default: throw std::invalid_argument("not a chord tone: " + token);
        }
        float v = velocity;
        if (token.size() > 1 && token.back() == '!') v = std::min(1.0f, velocity * 1.25f);
        if (token.size() > 1 && token.back() == '\'') v = velocity * 0.65f;
        const int held = Held(steps, i);
        Note note;
        note.time = TimeOf(bar, steps[i].index);
        note.length = TimeOf(bar, steps[i].index + held) - note.time;
        note.midi = root + offset;
        note.velocity = v;
        notes.push_back(note);
    }
    return notes;
}

std::vector<Note> Score::Chords(const Progression& chords, int bar, const std::string& line, int low, float velocity) const {
    std::vector<Note> notes;
    // Voice leading starts afresh on every call, so the first chord of a line is in root position.
    std::vector<int> previous;
    const auto steps = Steps(line);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string& token = steps[i].token;
        if (token != "x" && token != "X") continue;
        const int stepBar = bar + steps[i].index / _stepsPerBar;
        const auto voicing = Progression::Voice(chords.At(stepBar, steps[i].index % _stepsPerBar), low, previous);
        previous = voicing;
        const int held = Held(steps, i);
        for (int midi : voicing) {
            Note note;
            note.time = TimeOf(bar, steps[i].index);
            note.length = TimeOf(bar, steps[i].index + held) - note.time;
            note.midi = midi;
            note.velocity = token == "X" ? std::min(1.0f, velocity * 1.25f) : velocity;
            notes.push_back(note);
        }
    }
    return notes;
}

}  // namespace soundgen
