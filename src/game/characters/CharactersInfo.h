#pragma once

#include "engine/assets/Templates.h"
#include "game/match/TypeObject.h"

namespace fidgo {

class Character;

// One roster entry: the template characters of a type are built from.
class CharactersInfo {
public:
    fidgo::TypeObject TypeObject() const { return _typeObject; }
    const engine::TemplateRef<Character>& ObjectCharacter() const { return _character; }

    fidgo::TypeObject _typeObject = fidgo::TypeObject::None;
    engine::TemplateRef<Character> _character;
};

}  // namespace fidgo
