/*
 * Holds the play framing, the win framing and the timings between them, open to the outside only
 * through getters. Read is a static member so that it can fill the private fields of the instance
 * it is given.
 */
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/assets/ConfigReader.h"
#include "engine/tween/Ease.h"

namespace fidgo {

// The follow camera's framings: the asset "CameraConfig".
class CameraConfig {
public:
    static constexpr const char* ASSET_NAME = "CameraConfig";

    const glm::vec3& Offset() const { return _offset; }
    const glm::vec3& Rotation() const { return _rotation; }
    const glm::vec3& HelperMaxOffset() const { return _helperMaxOffset; }
    float TimeChangeSize() const { return _timeChangeSize; }
    float SmoothSpeed() const { return _smoothSpeed; }
    const glm::vec3& WinOffset() const { return _winOffset; }
    const glm::vec3& WinRotation() const { return _winRotation; }
    float WinAnimDuration() const { return _winAnimDuration; }
    engine::Ease AnimType() const { return _animType; }

    static std::shared_ptr<CameraConfig> Load();
    static bool Read(const engine::ConfigReader& reader, CameraConfig& out);

private:
    glm::vec3 _offset{0, 6.6f, -6.56f};
    glm::vec3 _rotation{20, 0, 0};
    // The offset approached as the helper coefficient goes from 0 to 1; CameraFollow starts from
    // _offset.
    glm::vec3 _helperMaxOffset{0, 0, 0};
    float _timeChangeSize = 1.5f;
    // Share of the remaining gap closed per second: 5 with a 0.02 s step closes a tenth of it.
    float _smoothSpeed = 5;
    glm::vec3 _winOffset{0, 2.8f, -4};
    glm::vec3 _winRotation{20, 0, 0};
    float _winAnimDuration = 1.5f;
    engine::Ease _animType = engine::Ease::Linear;
};

}  // namespace fidgo
