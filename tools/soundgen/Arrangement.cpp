/*
 * Renders each part into its own bus, adds that to the dry mix and the shared sends, then runs the
 * echo and reverb once over the sums.
 */
#include "Arrangement.h"

#include <algorithm>

namespace soundgen {

Wave Arrangement::Render() const {
    Wave dry = Wave::OfSeconds(_seconds);
    Wave reverbSend(dry.Frames()), echoSend(dry.Frames());
    for (const auto& part : _parts) {
        Wave bus(dry.Frames());
        for (Note note : part.notes) {
            // The note is a copy, so the part stays unchanged. Note pan 0.8 with part pan 0.5 is
            // held at 1.
            note.pan = std::clamp(note.pan + part.pan, -1.0f, 1.0f);
            part.instrument(bus, note, _loop);
        }
        dry.Mix(bus, part.gain);
        // Sends follow the part's gain: gain 0.5 with reverb 0.4 sends 0.2.
        if (part.reverb > 0) reverbSend.Mix(bus, part.gain * part.reverb);
        if (part.echo > 0) echoSend.Mix(bus, part.gain * part.echo);
    }
    // Echo has to run before reverb, because its output still adds to the reverb send.
    if (_echo) {
        const Wave echoes = _echo->Process(echoSend, _loop);
        dry.Mix(echoes, 1.0f);
        // The echoes go into the room too.
        reverbSend.Mix(echoes, 0.5f);
    }
    if (_reverb) dry.Mix(_reverb->Process(reverbSend, _loop), 1.0f);
    return dry;
}

}  // namespace soundgen
