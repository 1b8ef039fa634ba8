#pragma once

#include "engine/audio/AudioClip.h"

namespace fidgo {

// The screens' sounds: every clip is optional, and a screen that leaves one unset stays silent.
class UiSound {
public:
    static void Play(const engine::AudioClip& clip);
    // Plays the clip looped and returns its id, -1 when the clip is unset.
    static int PlayLooped(const engine::AudioClip& clip);
    // Stops the sound of `id` when one plays and sets `id` to -1.
    static void Stop(int& id);
};

}  // namespace fidgo
