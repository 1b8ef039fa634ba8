/*
 * Holds four bot settings on top of the character ones, readable through getters and written by
 * the static Read, which reaches the private fields as a member.
 */
#pragma once

#include <memory>
#include <string>

#include "game/characters/CharacterConfig.h"

namespace fidgo {

// A bot's settings: one asset per skill tier (data/config/AIConfig_*.json).
class AIConfig : public CharacterConfig {
public:
    float RadiusAttack() const { return _radiusAttack; }
    float ChangeAttack() const { return _changeAttack; }
    float ChangeMove() const { return _changeMove; }
    float TimeMove() const { return _timeMove; }

    static std::shared_ptr<AIConfig> Load(const std::string& name);
    static bool Read(const engine::ConfigReader& reader, AIConfig& out);

private:
    // These initialisers are also the fallback values that Read hands to the reader.
    float _radiusAttack = 3;
    float _changeAttack = 0.2f;
    float _changeMove = 0.1f;
    float _timeMove = 0.1f;
};

}  // namespace fidgo
