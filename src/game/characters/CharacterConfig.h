/*
 * Holds the tuning values for one kind of character, filled by Read and then seen through const
 * getters. Character uses them for its speeds, forces, colour and growth.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/ConfigReader.h"
#include "engine/core/Color.h"

namespace fidgo {

// The settings of a kind of character (the player's or a bot's), from the game's data.
class CharacterConfig {
public:
    virtual ~CharacterConfig() = default;

    const engine::Color& BaseColor() const { return _baseColor; }
    float MoveSpeed() const { return _moveSpeed; }
    float RotateSpeed() const { return _rotateSpeed; }
    float HeightJump() const { return _heightJump; }
    float ForceJump() const { return _forceJump; }
    float FrontForce() const { return _frontForce; }
    float SideForce() const { return _sideForce; }
    float FaceToFaceForce() const { return _faceToFaceForce; }
    const glm::vec3& BaseSize() const { return _baseSize; }
    const glm::vec3& MaxSize() const { return _maxSize; }
    // Score points needed for one growth step.
    int PopToUp() const { return _popToUp; }
    // The share of the way from base to maximum size gained per step: at 0.5, two steps reach the
    // maximum.
    float KoefUp() const { return _koefUp; }

    static bool Read(const engine::ConfigReader& reader, CharacterConfig& out);

protected:
    engine::Color _baseColor;
    float _moveSpeed = 0;
    float _rotateSpeed = 0;
    float _heightJump = 0;
    float _forceJump = 0;
    float _frontForce = 0;
    float _sideForce = 0;
    float _faceToFaceForce = 0;
    // The size and growth defaults here double as Read's fallbacks, so changing them changes what
    // `out` starts from.
    glm::vec3 _baseSize{1, 1, 1};
    glm::vec3 _maxSize{2, 2, 2};
    int _popToUp = 2;
    float _koefUp = 0.5f;
};

}  // namespace fidgo
