#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/AbstractTargetFollower.h"
#include "engine/tween/Ease.h"
#include "game/camera/CameraConfig.h"

namespace fidgo {

class Character;

// Trails the player from behind and above, and moves between the play framing (pulled back as
// the player grows) and the close framing of the menu and the win, with fireworks on a win.
class CameraFollow : public engine::AbstractTargetFollower {
public:
    enum class PlatformPos : int { Left = 0, Right = 1, Forward = 2 };

    static constexpr const char* START_POS_ID = "startPos";
    static constexpr const char* START_POS_ROT_ID = "startPosRot";
    static constexpr const char* START_ANIM_ID = "startAnim";
    static constexpr const char* START_ANIM_ROT_ID = "startAnimRot";

    void SetPlayerInfo(engine::Transform* target, Character* character);
    void StartAnim();
    void WinAnim();
    void ToStartPos();
    void SetHelperOffset(float koef);
    void ShowFireworks();
    void HideFireworks();
    void Rotate(PlatformPos orientation);

    const glm::vec3& CurrentOffset() const { return _offset; }
    const glm::vec3& StartOffset() const { return _startOffset; }

    // Scene wiring.
    std::shared_ptr<const CameraConfig> cameraConfig;
    std::vector<engine::Transform*> _winObjects;
    engine::AudioClip _fireworksAudioClip;

protected:
    void Start() override;
    void Update() override;
    void FollowTarget(float deltaTime) override;

private:
    glm::vec3 _offset{0.0f};
    glm::vec3 _baseRotation{0.0f};
    glm::vec3 _helperOffsetMax{0.0f};
    float _timeChangeSize = 1.5f;
    float _smoothSpeed = 5;
    glm::vec3 _winOffset{0, 6, -7.4f};
    glm::vec3 _winRotation{24.85f, 0, 0};
    float _winAnimDuration = 1.5f;
    engine::Ease _animType = engine::Ease::Linear;
    glm::vec3 _startOffset{0.0f};
    glm::vec3 _rotation{0.0f};
    glm::vec3 _startRotation{0.0f};
};

}  // namespace fidgo
