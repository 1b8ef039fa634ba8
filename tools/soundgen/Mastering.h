#pragma once

#include "Wave.h"

namespace soundgen {

// Loudness and peaks of a finished sound.
class Mastering {
public:
    static double Decibels(double amplitude);
    static double Amplitude(double decibels);

    // Scales the whole wave so that its loudest short window (`windowSeconds`) has the RMS
    // `targetDb` (dBFS). Short effects are judged by their loudest moment, music by its whole.
    static void SetLoudness(Wave& wave, double windowSeconds, double targetDb);
    // Rounds off peaks above `ceilingDb` smoothly instead of clipping them; a wave that stays
    // under the knee is untouched. Memoryless, so a loop stays seamless.
    static void Limit(Wave& wave, double ceilingDb);
    // Takes the mean off each side. A constant, so a loop stays seamless; for loops only (a
    // one-shot would no longer start and end at zero).
    static void RemoveOffset(Wave& wave);
    // A short fade at the end of a one-shot, so that a cut tail never clicks.
    static void FadeOut(Wave& wave, double seconds);
    // Drops silence (below -80 dBFS) at the end, keeping `keepSeconds` of it.
    static void TrimTail(Wave& wave, double keepSeconds);
};

}  // namespace soundgen
