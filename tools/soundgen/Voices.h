#pragma once

#include "Note.h"
#include "Wave.h"

namespace soundgen {

// The pitched instruments. Each adds one note into `out` at the note's time; with `wrap` the
// note's tail past the end of `out` sounds at its start (loops).
class Voices {
public:
    // A soft electric piano (two-operator FM with a bell-like tine on the attack).
    static void Piano(Wave& out, const Note& note, bool wrap);
    // A marimba: a struck bar with its fourth and tenth partials.
    static void Mallet(Wave& out, const Note& note, bool wrap);
    // A bright FM bell, glassy; high notes ring shorter and purer.
    static void Bell(Wave& out, const Note& note, bool wrap);
    // A synth lead: two detuned saws and a square through a filter that opens on each note,
    // with delayed vibrato.
    static void Lead(Wave& out, const Note& note, bool wrap);
    // A narrow square lead, a little hollow, with vibrato.
    static void Chip(Wave& out, const Note& note, bool wrap);
    // A plucked string (a delay line fed with a burst of noise).
    static void Pluck(Wave& out, const Note& note, bool wrap);
    // A round synth bass: a saw and a sub sine, filter closing fast after each note.
    static void Bass(Wave& out, const Note& note, bool wrap);
    // A warm pad of three detuned saws, slow to rise and fall.
    static void Pad(Wave& out, const Note& note, bool wrap);
    // A brass section swell for fanfares.
    static void Brass(Wave& out, const Note& note, bool wrap);
};

}  // namespace soundgen
