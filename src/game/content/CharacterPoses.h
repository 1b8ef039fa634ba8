#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/render/AnimatorController.h"
#include "game/content/BodyPose.h"
#include "game/content/SkinRig.h"

namespace engine {
class GameObject;
}

namespace fidgo {

class Skin;

// The poses of a character's skin, driven by the parameters the game sets on its animator
// (CharacterAnim): breathing while idle; a bobbing, leaning walk with swinging feet, quicker and
// bigger the faster the character goes; a squash on take-off, a stretch in the air and a squash
// on landing; a hop-and-spin dance for a win; a slump with a small shake for a failure; and on
// death the body falls apart into its broken pieces, put back together when death ends. Poses
// blend into one another over a fraction of a second.
//
// Only the skin's joints and pieces move: never the character's own transform, nor anything the
// match reads. The playback speed scales every clock here, so speed 0 holds the pose. The skin
// is found on the animator's object (a showcase model) or as the character's worn skin, and is
// bound again whenever the character puts on another.
class CharacterPoses : public engine::AnimatorController {
public:
    // The character speed (units per second) at which the walk has its full stride.
    static constexpr float FULL_STRIDE_SPEED = 5.0f;
    // Poses move toward the wanted one at this rate per second (a blend takes 1 / rate).
    static constexpr float BLEND_RATE = 7.0f;

    void Evaluate(engine::Animator& animator, float deltaTime) override;

private:
    enum class PoseType { Idle, Walk, Air, Win, Fail, Count };
    static constexpr std::size_t POSE_COUNT = static_cast<std::size_t>(PoseType::Count);

    static Skin* FindSkin(const engine::GameObject& object);
    void Restart();
    void ReadParameters(engine::Animator& animator);
    void MeasureSpeed(const glm::vec3& position, float deltaTime);
    PoseType WantedPose(const engine::Animator& animator) const;
    BodyPose Compose() const;
    BodyPose PoseOf(PoseType type) const;
    float Wobble() const;

    SkinRig _rig;
    std::array<float, POSE_COUNT> _weights{};
    // Playback seconds: overall, in the current win or failure, since the last squash.
    float _time = 0.0f;
    float _winSeconds = 0.0f;
    float _failSeconds = 0.0f;
    float _wobbleSeconds = 0.0f;
    float _wobbleAmplitude = 0.0f;
    // Walk cycle in radians, and the stride (0..1) from the measured speed.
    float _stepPhase = 0.0f;
    float _stride = 0.0f;
    glm::vec3 _lastPosition{0.0f};
    bool _hasLastPosition = false;
    bool _airborne = false;
    bool _failed = false;
};

}  // namespace fidgo
