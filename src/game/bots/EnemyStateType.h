#pragma once

#include <string_view>

namespace fidgo {

// The bot states, one state object per type.
enum class EnemyStateType : int {
    Idle = 0,
    Move = 1,
    Jump = 2,
    Push = 3,
    Chase = 4,
    Fall = 5,
    Stand = 6,
    Death = 7,
    EndGame = 8,
};

// The member's name ("Chase"); "?" for a value outside the enum.
std::string_view ToString(EnemyStateType type);

}  // namespace fidgo
