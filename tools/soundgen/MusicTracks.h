#pragma once

#include "Wave.h"

namespace soundgen {

// The game's three pieces of music, each one seamless loop.
class MusicTracks {
public:
    // The menu: relaxed, swung, F major; mallets over electric piano.
    static Wave Menu();
    // The first match track: bright four-on-the-floor in G major with a saw lead.
    static Wave Arena();
    // The second match track: driving, A minor, plucked lead and a 3-3-2 groove.
    static Wave ArenaTwo();
};

}  // namespace soundgen
