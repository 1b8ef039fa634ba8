#pragma once

#include "Note.h"
#include "Wave.h"

namespace soundgen {

// The drum kit. Same call shape as Voices; the note's pitch tunes the drums that have one.
class Drums {
public:
    static void Kick(Wave& out, const Note& note, bool wrap);
    static void Snare(Wave& out, const Note& note, bool wrap);
    static void Clap(Wave& out, const Note& note, bool wrap);
    static void ClosedHat(Wave& out, const Note& note, bool wrap);
    static void OpenHat(Wave& out, const Note& note, bool wrap);
    static void Shaker(Wave& out, const Note& note, bool wrap);
    // A woodblock; its pitch follows the note.
    static void Block(Wave& out, const Note& note, bool wrap);
    // A tom; its pitch follows the note.
    static void Tom(Wave& out, const Note& note, bool wrap);
    static void Crash(Wave& out, const Note& note, bool wrap);
};

}  // namespace soundgen
