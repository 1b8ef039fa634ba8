#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "EchoDelay.h"
#include "Note.h"
#include "Reverb.h"
#include "Wave.h"

namespace soundgen {

// Parts, each an instrument playing its notes, mixed with shared reverb and echo sends. A loop
// renders every tail round to its start, so that its end meets its start without a seam.
class Arrangement {
public:
    using Instrument = std::function<void(Wave&, const Note&, bool)>;
    struct Part {
        Instrument instrument;
        std::vector<Note> notes;
        float gain = 1;
        float pan = 0;
        float reverb = 0;  // send levels
        float echo = 0;
    };

    Arrangement(double seconds, bool loop) : _seconds(seconds), _loop(loop) {}

    void SetReverb(const Reverb& reverb) { _reverb = reverb; }
    void SetEcho(const EchoDelay& echo) { _echo = echo; }
    void Add(Part part) { _parts.push_back(std::move(part)); }

    Wave Render() const;

private:
    double _seconds;
    bool _loop;
    std::optional<Reverb> _reverb;
    std::optional<EchoDelay> _echo;
    std::vector<Part> _parts;
};

}  // namespace soundgen
