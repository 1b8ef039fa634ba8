#pragma once

namespace fidgo {

// How a change of owner sounds, so that a crowded arena stays pleasant:
//  - a pop, only for a bubble on screen; the player's own pops climb a major scale while they
//    follow each other within STREAK_SECONDS (up to an octave, where they stay) and start again
//    from the bottom after a pause; the others' pops are quieter with distance from the camera;
//    when many come at once each is quieter still, so that the crowd's pops together stay about
//    as loud as CROWD_POPS_PER_SECOND of them, and the player's as PLAYER_POPS_PER_SECOND;
//  - a steal when the player takes a bubble from another character, and a lower, softer one when
//    another character takes one of the player's (on screen), each at most once per its gap: in
//    a crowded arena the player steals all the time.
class BubbleSounds {
public:
    static constexpr double STREAK_SECONDS = 0.7;
    static constexpr float NEAR_METRES = 8.0f;
    static constexpr float FAR_METRES = 30.0f;
    static constexpr float FAR_VOLUME = 0.3f;
    static constexpr double CROWD_POPS_PER_SECOND = 4.0;
    static constexpr double PLAYER_POPS_PER_SECOND = 5.0;
    static constexpr double STEAL_GAP_SECONDS = 1.0;
    static constexpr float STEAL_VOLUME = 0.8f;
    static constexpr double LOSS_GAP_SECONDS = 1.0;
    static constexpr float LOSS_VOLUME = 0.45f;
    static constexpr float LOSS_PITCH = 0.7f;

    struct Sound {
        bool play = false;
        float volume = 1;
        float pitch = 1;
    };
    struct Plan {
        Sound pop;
        Sound steal;
    };

    // A bubble passes from `previousOwner` (-1 for none) to `newOwner` (0 is the player) at
    // `realTime` seconds, `distance` metres from the camera.
    Plan OwnerChanged(int previousOwner, int newOwner, bool onScreen, float distance, double realTime);

    // Full volume up to NEAR_METRES, falling evenly to FAR_VOLUME at FAR_METRES and beyond.
    static float VolumeAt(float distance);

private:
    // A running count of pops a second.
    struct PopRate {
        double perSecond = 0;
        double time = 0;
        // Counts a pop at `now`; the share of its volume it keeps so that pops at this rate
        // together sound like `comfortable` a second.
        float Gain(double now, double comfortable);
    };
    float PlayerPitch(double now);

    int _step = -1;
    double _lastPlayerPop = 0;
    PopRate _crowd;
    PopRate _player;
    double _lastSteal = -1e9;
    double _lastLoss = -1e9;
};

}  // namespace fidgo
