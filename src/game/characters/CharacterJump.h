#pragma once

#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
enum class ForceMode;
}

namespace fidgo {

// The jump component of a character.
class CharacterJump : public engine::Component {
public:
    // Called every frame while the character is in its jump.
    virtual void Jumping() = 0;
    virtual void Init(float forceJump, float forceJumpY, engine::ForceMode mode, engine::Rigidbody* rigidbody) {
        this->forceJump = forceJump;
        this->forceJumpY = forceJumpY;
        this->mode = mode;
        _rigidbody = rigidbody;
    }
    virtual void StopJump() {}
    virtual void StartJump() {}

    float forceJump = 0;
    float forceJumpY = 0;
    engine::ForceMode mode{};

protected:
    engine::Rigidbody* _rigidbody = nullptr;
};

}  // namespace fidgo
