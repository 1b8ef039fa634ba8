#pragma once

#include "Wave.h"

namespace soundgen {

// The game's sound effects. The three loops (ultimate, countdown, roulette) are seamless; the
// one-shots end in silence. Loudness is left to the caller.
class EffectSounds {
public:
    // Three bubble pops of slightly different size; `variant` 0..2.
    static Wave Pop(int variant);
    static Wave Steal();
    static Wave Jump();
    static Wave Land();
    static Wave Fall();
    static Wave Fireworks();
    static Wave UltimateLoop();
    static Wave ButtonClick();
    static Wave Toggle();
    static Wave ScreenOpen();
    static Wave Win();
    static Wave Fail();
    static Wave Coin();
    static Wave Cheer();
    static Wave CountdownTick();
    static Wave Rebirth();
    static Wave RouletteLoop();
    static Wave Buy();
};

}  // namespace soundgen
