#pragma once

namespace fidgo {

// The global state of the game, held by the GameManager.
enum class StateGameEnum : int { Menu = 0, Pause = 1, Game = 2 };

}  // namespace fidgo
