/*
 * Turns a character's animator parameters and measured movement into one body pose per frame for
 * the skin's joints. Evaluate is the entry point: it binds the rig to the current skin, gives
 * death precedence over everything else, then reads the parameters and the speed, shifts the pose
 * weights, advances the clocks and applies what Compose returns. Compose averages the poses by
 * weight and lays the wobble on top, reading the members without changing them. The parameters and
 * the speed must therefore be taken in before the wanted pose is chosen and the clocks move.
 */
#include "game/content/CharacterPoses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/characters/Character.h"
#include "game/skins/Skin.h"

namespace fidgo {
namespace {

// The parameters CharacterAnim sets.
constexpr const char* MOVE = "move";
// JUMP and FAIL are consumed as triggers, so each firing acts once; the other parameters are read
// as booleans and hold until the game changes them.
constexpr const char* JUMP = "jump";
constexpr const char* END_JUMP = "end_jump";
constexpr const char* DEATH = "death";
constexpr const char* WIN = "win";
constexpr const char* FAIL = "fail";

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
// A walking character always waddles a little, however slowly it goes.
constexpr float MINIMUM_STRIDE = 0.35f;
// Reached at 5 * 1.2 = 6 units per second; running faster does not enlarge the walk further.
constexpr float MAXIMUM_STRIDE = 1.2f;
// Faster than this is a teleport (a spawn, a rebirth), not a walk.
constexpr float TELEPORT_SPEED = 30.0f;
constexpr float STRIDE_RATE = 8.0f;
// The squash that follows a take-off or a landing: a jelly wobble of the body's height.
constexpr float TAKE_OFF_SQUASH = -0.22f;
constexpr float LANDING_SQUASH = -0.38f;
constexpr float WOBBLE_DECAY_SECONDS = 0.16f;
constexpr float WOBBLE_PERIOD_SECONDS = 0.32f;
constexpr float WOBBLE_SECONDS = 1.2f;
constexpr float BREATH_SECONDS = 2.4f;
constexpr float HOP_SECONDS = 0.65f;
constexpr float SLUMP_SECONDS = 0.4f;

float Fraction(float x) { return x - std::floor(x); }

// Needs edge0 and edge1 to differ, since their difference is the divisor. SmoothStep(0.1, 0.9,
// 0.3) gives t = 0.25 and returns 0.0625 * 2.5, about 0.16.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// A Skin on the object itself wins over the one the character wears. The result may be null, and
// Evaluate then leaves the frame alone.
Skin* CharacterPoses::FindSkin(const engine::GameObject& object) {
    if (Skin* own = object.GetComponent<Skin>()) return own;
    const Character* character = object.GetComponent<Character>();
    return character != nullptr ? character->Skin() : nullptr;
}

// Idle gets the full weight so that Compose has a total to divide by. Forgetting the last position
// makes the next speed measurement 0, wherever the character stands by then.
void CharacterPoses::Restart() {
    _weights.fill(0.0f);
    _weights[static_cast<std::size_t>(PoseType::Idle)] = 1.0f;
    _time = _winSeconds = _failSeconds = _wobbleSeconds = _wobbleAmplitude = 0.0f;
    _stepPhase = _stride = 0.0f;
    _hasLastPosition = _airborne = _failed = false;
}

void CharacterPoses::Evaluate(engine::Animator& animator, float deltaTime) {
    Skin* skin = FindSkin(*animator.GetGameObject());
    if (skin == nullptr) return;
    // A changed skin brings new joints, so the rig is bound before anything is posed. If binding
    // fails, the frame ends with no trigger consumed.
    if (!_rig.IsBoundTo(skin)) {
        if (!_rig.Bind(*skin, *animator.GetTransform())) return;
        Restart();
    }
    // Paused: the pose holds, and the triggers wait for playback to go on.
    if (deltaTime <= 0.0f) return;

    // Weights and clocks stand still during death; Restart resets them when it ends.
    if (animator.GetBool(DEATH)) {
        // What happened on the way down shows nothing once the body has fallen apart.
        animator.ConsumeTrigger(JUMP);
        animator.ConsumeTrigger(FAIL);
        _rig.FallApart();
        _rig.Scatter(deltaTime);
        return;
    }
    // The first frame after death: the pieces are put back before any pose is applied, and the
    // walk and failure from before are forgotten.
    if (_rig.IsFallenApart()) {
        _rig.Reassemble();
        Restart();
    }

    ReadParameters(animator);
    MeasureSpeed(animator.GetTransform()->GetPosition(), deltaTime);

    const PoseType wanted = WantedPose(animator);
    // The largest weight change this frame. At 60 frames per second it is 7 / 60, about 0.117, so
    // a full blend takes 9 frames; the clamp makes the last step land exactly on the target.
    const float step = BLEND_RATE * deltaTime;
    for (std::size_t i = 0; i < POSE_COUNT; ++i) {
        const float target = i == static_cast<std::size_t>(wanted) ? 1.0f : 0.0f;
        _weights[i] += std::clamp(target - _weights[i], -step, step);
    }
    _time += deltaTime;
    _wobbleSeconds += deltaTime;
    // The phase is accumulated, not computed from _time, so a change of stride alters the pace
    // without making the feet jump. Stride 0 gives 1 cycle per second, stride 1 gives 2.4.
    _stepPhase = std::fmod(_stepPhase + deltaTime * TAU * (1.0f + 1.4f * _stride), TAU);
    // The dance starts over whenever another pose is wanted. The failure clock follows _failed
    // instead, so it runs on even while a win outranks the slump.
    _winSeconds = wanted == PoseType::Win ? _winSeconds + deltaTime : 0.0f;
    _failSeconds = _failed ? _failSeconds + deltaTime : 0.0f;

    _rig.Apply(Compose());
}

void CharacterPoses::ReadParameters(engine::Animator& animator) {
    // A take-off also ends a failure. Because landing is the else branch, an end_jump still set
    // from the previous landing cannot cancel the jump in the frame it starts.
    if (animator.ConsumeTrigger(JUMP)) {
        _airborne = true;
        _failed = false;
        _wobbleSeconds = 0.0f;
        _wobbleAmplitude = TAKE_OFF_SQUASH;
    } else if (_airborne && animator.GetBool(END_JUMP)) {
        _airborne = false;
        _wobbleSeconds = 0.0f;
        _wobbleAmplitude = LANDING_SQUASH;
    }
    if (animator.ConsumeTrigger(FAIL)) {
        _failed = true;
        _failSeconds = 0.0f;
    }
    // A failure is over once the character walks again (play goes on after an extra time).
    if (_failed && animator.GetBool(MOVE)) _failed = false;
}

// Only horizontal movement counts, so jumps and falls do not drive the feet. deltaTime must be
// above 0, which Evaluate ensures. A speed of 2.5 aims at stride 0.5.
void CharacterPoses::MeasureSpeed(const glm::vec3& position, float deltaTime) {
    float speed = 0.0f;
    if (_hasLastPosition) {
        const glm::vec3 moved = position - _lastPosition;
        speed = glm::length(glm::vec3(moved.x, 0.0f, moved.z)) / deltaTime;
        if (speed > TELEPORT_SPEED) speed = 0.0f;
    }
    _lastPosition = position;
    _hasLastPosition = true;
    const float target = std::min(speed / FULL_STRIDE_SPEED, MAXIMUM_STRIDE);
    // Closes part of the gap each frame, about 13% at 60 frames per second. The cap at 1 prevents
    // overshooting on frames longer than 0.125 seconds.
    _stride += (target - _stride) * std::min(1.0f, STRIDE_RATE * deltaTime);
}

// The order of the tests is the priority: a win hides a failure, and a failure hides being
// airborne.
CharacterPoses::PoseType CharacterPoses::WantedPose(const engine::Animator& animator) const {
    if (animator.GetBool(WIN)) return PoseType::Win;
    if (_failed) return PoseType::Fail;
    if (_airborne) return PoseType::Air;
    return animator.GetBool(MOVE) ? PoseType::Walk : PoseType::Idle;
}

BodyPose CharacterPoses::Compose() const {
    float total = 0.0f;
    for (float w : _weights) total += w;
    BodyPose pose;
    if (total <= 0.0f) return pose;
    for (std::size_t i = 0; i < POSE_COUNT; ++i) {
        if (_weights[i] > 0.0f) pose += PoseOf(static_cast<PoseType>(i)) * (_weights[i] / total);
    }
    // Added after the averaging, so the squash keeps its strength during a blend.
    pose.stretch += Wobble();
    return pose;
}

// A fading cosine that starts at the full amplitude. After half a period, 0.16 seconds, a
// take-off's -0.22 has swung to about +0.08; by the cut-off at 1.2 seconds less than a thousandth
// is left.
float CharacterPoses::Wobble() const {
    if (_wobbleAmplitude == 0.0f || _wobbleSeconds >= WOBBLE_SECONDS) return 0.0f;
    return _wobbleAmplitude * std::exp(-_wobbleSeconds / WOBBLE_DECAY_SECONDS) *
           std::cos(TAU * _wobbleSeconds / WOBBLE_PERIOD_SECONDS);
}

BodyPose CharacterPoses::PoseOf(PoseType type) const {
    BodyPose pose;
    switch (type) {
        case PoseType::Idle: {
            const float breath = std::sin(TAU * _time / BREATH_SECONDS);
            pose.stretch = 0.03f * breath;
            // The head trails the breath by 0.8 radians, about 0.3 seconds.
            pose.headEuler.x = 2.0f * std::sin(TAU * _time / BREATH_SECONDS - 0.8f);
            pose.hipsEuler.z = 1.5f * std::sin(TAU * _time / (2.0f * BREATH_SECONDS));
            break;
        }
        case PoseType::Walk: {
            // The feet swing opposite each other; the body is highest as they pass and lowest
            // when they stand apart, and the planted foot stays down while the body bobs.
            const float k = std::max(_stride, MINIMUM_STRIDE);
            const float swing = std::sin(_stepPhase);
            const float passing = std::cos(_stepPhase);
            const float bob = 0.08f * k * std::abs(passing);
            pose.hipsOffset.y = bob;
            pose.hipsEuler = {10.0f * k, 4.0f * k * swing, 5.0f * k * swing};
            pose.stretch = 0.05f * k * (2.0f * std::abs(passing) - 1.0f);
            pose.headEuler = {-4.0f * k + 2.0f * k * std::cos(2.0f * _stepPhase), 0.0f, -3.0f * k * swing};
            // Takes the bob back out of the feet, allowing for the stretch: at k = 1 and phase 0
            // the bob is 0.08 and the stretch 0.05, so the offset is -0.076.
            const float planted = -bob / (1.0f + pose.stretch);
            // The cosine's sign picks the foot that lifts: the left while it is positive, the
            // right while it is negative.
            pose.leftFootOffset = {0.0f, planted + 0.07f * k * std::max(0.0f, passing), 0.14f * k * swing};
            pose.rightFootOffset = {0.0f, planted + 0.07f * k * std::max(0.0f, -passing), -0.14f * k * swing};
            break;
        }
        case PoseType::Air:
            pose.stretch = 0.14f;
            pose.hipsEuler.x = 6.0f;
            pose.headEuler.x = -6.0f;
            pose.leftFootOffset = pose.rightFootOffset = {0.0f, 0.06f, -0.04f};
            break;
        case PoseType::Win: {
            // Hop after hop, every second one with a full turn: the face shows to the camera.
            const float hop = Fraction(_winSeconds / HOP_SECONDS);
            // Hops count from 0, so the first spin runs from 0.65 to 1.3 seconds.
            const bool spinning = static_cast<int>(_winSeconds / HOP_SECONDS) % 2 == 1;
            const float air = std::sin(std::numbers::pi_v<float> * hop);
            pose.hipsOffset.y = 0.38f * air;
            pose.stretch = -0.14f + 0.24f * air;
            // The turn ends at 360 degrees, which looks the same as the 0 of the next hop, so no
            // jump shows between them.
            pose.hipsEuler.y = spinning ? 360.0f * SmoothStep(0.1f, 0.9f, hop) : 0.0f;
            pose.hipsEuler.z = spinning ? 0.0f : 10.0f * std::sin(TAU * hop);
            pose.headEuler = {-10.0f * air, 0.0f, spinning ? 0.0f : -8.0f * std::sin(TAU * hop)};
            pose.leftFootOffset = pose.rightFootOffset = {0.0f, 0.05f * air, 0.0f};
            break;
        }
        case PoseType::Fail: {
            // The body sags and the head hangs; a short shake of the head, then slow sighs.
            const float slump = SmoothStep(0.0f, SLUMP_SECONDS, _failSeconds);
            const float shake = std::sin(TAU * 6.0f * _failSeconds) * std::exp(-_failSeconds / 0.45f);
            pose.hipsEuler = {14.0f * slump, 4.0f * shake, 6.0f * slump};
            pose.stretch = -0.16f * slump - 0.015f * std::sin(TAU * _failSeconds / 2.8f);
            pose.headEuler = {24.0f * slump, 9.0f * shake, 0.0f};
            break;
        }
        case PoseType::Count: break;
    }
    return pose;
}

}  // namespace fidgo
