/*
 * Turns a change of a bubble's owner into a plan of up to two sounds and plays nothing itself.
 * Pitch comes from the player's streak, volume from distance and two fading pop counts, one for
 * the player and one for the crowd. That state lasts between calls, so calls should come in time
 * order.
 */
#include "game/match/BubbleSounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace fidgo {
namespace {

constexpr int PLAYER = 0;
constexpr int MAJOR_SCALE[] = {0, 2, 4, 5, 7, 9, 11, 12};
constexpr int TOP_STEP = static_cast<int>(std::size(MAJOR_SCALE)) - 1;
// How long the crowd's rate remembers a pop.
constexpr double CROWD_MEMORY_SECONDS = 0.5;

}  // namespace

float BubbleSounds::VolumeAt(float distance) {
    // At 19 metres this is 11 / 22 = 0.5, giving a volume of 0.65.
    const float along = std::clamp((distance - NEAR_METRES) / (FAR_METRES - NEAR_METRES), 0.0f, 1.0f);
    return 1.0f + (FAR_VOLUME - 1.0f) * along;
}

float BubbleSounds::PlayerPitch(double now) {
    const bool continues = _step >= 0 && now - _lastPlayerPop <= STREAK_SECONDS;
    _step = continues ? std::min(_step + 1, TOP_STEP) : 0;
    _lastPlayerPop = now;
    // Twelve semitones double the pitch: step 4 is 7 semitones up, about 1.5.
    return std::pow(2.0f, static_cast<float>(MAJOR_SCALE[_step]) / 12.0f);
}

float BubbleSounds::PopRate::Gain(double now, double comfortable) {
    // Older pops fade and the new one adds 2. A lone pop stays below both comfortable rates and
    // keeps full volume; at 16 the crowd's gain is sqrt(4 / 16) = 0.5.
    perSecond = perSecond * std::exp(-std::max(0.0, now - time) / CROWD_MEMORY_SECONDS) + 1.0 / CROWD_MEMORY_SECONDS;
    time = now;
    // Sounds add up in power: n a second at 1/sqrt(n) carry the power of one.
    return static_cast<float>(std::min(1.0, std::sqrt(comfortable / perSecond)));
}

BubbleSounds::Plan BubbleSounds::OwnerChanged(int previousOwner, int newOwner, bool onScreen, float distance,
                                              double realTime) {
    Plan plan;
    const bool byPlayer = newOwner == PLAYER;
    // The streak counts every pop of the player's, heard or not.
    if (byPlayer) plan.pop.pitch = PlayerPitch(realTime);
    plan.pop.play = onScreen;
    if (onScreen) {
        plan.pop.volume = byPlayer ? _player.Gain(realTime, PLAYER_POPS_PER_SECOND)
                                   : VolumeAt(distance) * _crowd.Gain(realTime, CROWD_POPS_PER_SECOND);
    }

    if (byPlayer && previousOwner >= 0 && realTime - _lastSteal >= STEAL_GAP_SECONDS) {
        plan.steal = {true, STEAL_VOLUME, 1.0f};
        _lastSteal = realTime;
    } else if (previousOwner == PLAYER && !byPlayer && onScreen && realTime - _lastLoss >= LOSS_GAP_SECONDS) {
        plan.steal = {true, LOSS_VOLUME * VolumeAt(distance), LOSS_PITCH};
        _lastLoss = realTime;
    }
    return plan;
}

}  // namespace fidgo
