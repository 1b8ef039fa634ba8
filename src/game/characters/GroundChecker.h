#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace fidgo {

class Character;

// The landing detector on a trigger at a character's feet. The first contact after a jump
// (while NeedCheck holds and the character is airborne) puts it on the ground and, when the
// contact is a bubble, pops it in the character's colour.
class GroundChecker : public engine::Component {
public:
    void Init(Character* character, const engine::Color& stepColor);
    // Airborne, and deaf to contacts until NeedCheck is set again.
    void Jump();

    bool IsGround() const { return _isGround; }
    bool NeedCheck() const { return _needCheck; }
    void SetNeedCheck(bool needCheck) { _needCheck = needCheck; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    Character* _currentCharacter = nullptr;
    bool _isGround = false;
    bool _needCheck = false;
    engine::Color _stepColor;
};

}  // namespace fidgo
