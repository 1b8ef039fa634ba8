#pragma once

#include "game/match/TypeObject.h"

namespace fidgo {

// What a receiver answers a hit with. Each character carries one, set in its data.
class InfoDamage {
public:
    InfoDamage() = default;
    InfoDamage(fidgo::TypeObject typeObject, float addHelperValue) : _typeObject(typeObject), _addHelperValue(addHelperValue) {}

    fidgo::TypeObject TypeObject() const { return _typeObject; }
    float AddHelperValue() const { return _addHelperValue; }

private:
    fidgo::TypeObject _typeObject = fidgo::TypeObject::None;
    float _addHelperValue = 0;
};

}  // namespace fidgo
