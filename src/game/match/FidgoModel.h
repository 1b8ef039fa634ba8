#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/FidgoObject.h"

namespace fidgo {

// On a bubble's collider: tells the characters which bubble they touch.
class FidgoModel : public engine::Component {
public:
    fidgo::FidgoObject* FidgoObject() const { return _fidgoObject.Get(); }
    void SetFidgoObject(fidgo::FidgoObject* fidgo) { _fidgoObject = fidgo; }
    bool CanJump() const {
        fidgo::FidgoObject* fidgo = _fidgoObject.Get();
        return fidgo != nullptr && fidgo->CanPop();
    }

private:
    engine::Ref<fidgo::FidgoObject> _fidgoObject;
};

}  // namespace fidgo
