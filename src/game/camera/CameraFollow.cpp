/*
 * Keeps the camera at an offset from its target and changes the framing by tweening that offset.
 * Start copies the configuration; after that the tweens write _offset while FollowTarget reads it,
 * so the camera goes on trailing a moving player during a change of framing. Rotation is tweened
 * directly on the transform. The tween ids form two pairs, one towards the close framing and one
 * towards play, and a change of framing first kills the opposite pair.
 */
#include "game/camera/CameraFollow.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"

namespace fidgo {
namespace {
constexpr float RETURN_SECONDS = 1.0f;
constexpr float LOST_TARGET_HEIGHT = -5.0f;
}  // namespace

void CameraFollow::Start() {
    AbstractTargetFollower::Start();
    if (cameraConfig) {
        // _startOffset stays as the reference for the play framing, while _offset is what the
        // tweens move.
        _offset = _startOffset = cameraConfig->Offset();
        _baseRotation = cameraConfig->Rotation();
        _helperOffsetMax = cameraConfig->HelperMaxOffset();
        _timeChangeSize = cameraConfig->TimeChangeSize();
        _smoothSpeed = cameraConfig->SmoothSpeed();
        _winOffset = cameraConfig->WinOffset();
        _winRotation = cameraConfig->WinRotation();
        _winAnimDuration = cameraConfig->WinAnimDuration();
        _animType = cameraConfig->AnimType();
    }
    // The start rotation comes from the transform as placed in the scene, not from the
    // configuration.
    _rotation = _startRotation = GetTransform()->GetEulerAngles();
}

void CameraFollow::SetPlayerInfo(engine::Transform* target, Character* character) {
    SetTarget(target);
    if (character != nullptr) {
        character->OnPop.Add(this, [this](float koef) { SetHelperOffset(koef); });
    }
}

// Once the target has dropped below LOST_TARGET_HEIGHT the camera is detached and gives it up, so
// it does not follow the fall.
void CameraFollow::Update() {
    engine::Transform* target = Target();
    if (target != nullptr && target->GetPosition().y < LOST_TARGET_HEIGHT) {
        GetTransform()->SetParent(nullptr, true);
        SetTarget(nullptr);
    }
}

void CameraFollow::FollowTarget(float deltaTime) {
    engine::Transform* target = Target();
    if (target == nullptr) return;
    // With speed 5 a 0.02 s step gives 0.1, a tenth of the gap. A 0.5 s step would give 2.5, and
    // the clamp to 1 puts the camera on its goal instead of far past it.
    const float t = std::clamp(_smoothSpeed * deltaTime, 0.0f, 1.0f);
    engine::Transform* self = GetTransform();
    const glm::vec3 position = self->GetPosition();
    self->SetPosition(position + (target->GetPosition() + _offset - position) * t);
}

void CameraFollow::StartAnim() {
    // The return tweens write the same offset and rotation; left running, they would fight the
    // ones started below.
    engine::Tweens::Kill(std::string(START_POS_ID));
    engine::Tweens::Kill(std::string(START_POS_ROT_ID));
    engine::Tweens::Rotate(*GetTransform(), _winRotation, _winAnimDuration).SetEase(_animType).SetId(START_ANIM_ROT_ID);
    engine::Tweens::To([this] { return _offset; }, [this](const glm::vec3& v) { _offset = v; }, _winOffset, _winAnimDuration)
        .SetEase(_animType)
        .SetId(START_ANIM_ID)
        .SetTarget(this);
}

void CameraFollow::WinAnim() {
    StartAnim();
    ShowFireworks();
}

void CameraFollow::ToStartPos() {
    // The reverse of StartAnim: the close framing's tweens must end before the way back begins.
    engine::Tweens::Kill(std::string(START_ANIM_ID));
    engine::Tweens::Kill(std::string(START_ANIM_ROT_ID));
    engine::Tweens::To([this] { return _offset; }, [this](const glm::vec3& v) { _offset = v; }, _startOffset, RETURN_SECONDS)
        .SetEase(_animType)
        .SetId(START_POS_ID)
        .SetTarget(this);
    engine::Tweens::Rotate(*GetTransform(), _baseRotation, RETURN_SECONDS).SetEase(_animType).SetId(START_POS_ROT_ID);
    HideFireworks();
}

void CameraFollow::SetHelperOffset(float koef) {
    // Growth can come during either change of framing, so both pairs are dropped, including a
    // helper move still under way.
    for (const char* id : {START_ANIM_ID, START_ANIM_ROT_ID, START_POS_ID, START_POS_ROT_ID}) {
        engine::Tweens::Kill(std::string(id));
    }
    const glm::vec3& s = _startOffset;
    const glm::vec3& m = _helperOffsetMax;
    // Lower bound first, as std::clamp would not allow bounds the wrong way round.
    auto clampLowFirst = [](float v, float low, float high) { return std::min(std::max(v, low), high); };
    // From start (0, 6, -6) to maximum (0, 10, -10), koef 0.5 gives (0, 8, -8), and koef 2 is held
    // at (0, 10, -10). The bounds of z are swapped because pulling back makes z smaller, so the
    // maximum is the lower bound there.
    const glm::vec3 target(clampLowFirst(s.x + (m.x - s.x) * koef, s.x, m.x),
                           clampLowFirst(s.y + (m.y - s.y) * koef, s.y, m.y),
                           clampLowFirst(s.z + (m.z - s.z) * koef, m.z, s.z));
    engine::Tweens::To([this] { return _offset; }, [this](const glm::vec3& v) { _offset = v; }, target, _timeChangeSize)
        .SetEase(_animType)
        .SetId(START_POS_ID)
        .SetTarget(this);
    // The killed tweens may have left the camera partly turned towards the win rotation, so it is
    // led back to the base one.
    engine::Tweens::Rotate(*GetTransform(), _baseRotation, RETURN_SECONDS).SetEase(_animType).SetId(START_POS_ROT_ID);
}

void CameraFollow::ShowFireworks() {
    if (!_winObjects.empty()) {
        for (engine::Transform* object : _winObjects) {
            if (object != nullptr) object->GetGameObject()->SetActive(true);
        }
    }
    // The sound does not depend on the objects: it plays even when none are wired.
    if (_fireworksAudioClip.IsSet()) engine::SoundPlayer::Get().PlaySound(_fireworksAudioClip);
}

void CameraFollow::HideFireworks() {
    for (engine::Transform* object : _winObjects) {
        if (object != nullptr) object->GetGameObject()->SetActive(false);
    }
}

void CameraFollow::Rotate(PlatformPos orientation) {
    float angle;
    switch (orientation) {
        case PlatformPos::Left: angle = -90; break;
        case PlatformPos::Right: angle = 90; break;
        case PlatformPos::Forward: angle = 0; break;
        // Leaves before `angle`, which has no value here, could be used; the framing stays as it
        // was.
        default:
            engine::Log::Error("Specified argument was out of the range of valid values. (Parameter 'orientation')");
            return;
    }
    // Both results are worked out from the start values, so repeated calls do not add up: Right
    // twice is still 90 degrees.
    _offset = engine::AngleAxis(angle, engine::kUp) * _startOffset;
    _rotation = _startRotation + glm::vec3(0, angle, 0);
}

}  // namespace fidgo
