/*
 * Turns a bot state into a readable name.
 */
#include "game/bots/EnemyStateType.h"

namespace fidgo {

std::string_view ToString(EnemyStateType type) {
    // There is no default case, so compilers that check enum switches can point out a newly added
    // state. The final return serves values cast from outside the enum.
    switch (type) {
        case EnemyStateType::Idle: return "Idle";
        case EnemyStateType::Move: return "Move";
        case EnemyStateType::Jump: return "Jump";
        case EnemyStateType::Push: return "Push";
        case EnemyStateType::Chase: return "Chase";
        case EnemyStateType::Fall: return "Fall";
        case EnemyStateType::Stand: return "Stand";
        case EnemyStateType::Death: return "Death";
        case EnemyStateType::EndGame: return "EndGame";
    }
    return "?";
}

}  // namespace fidgo
