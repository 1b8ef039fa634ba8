#pragma once

namespace engine {

// The editing keys the UI takes from the keyboard; the window translates its key events.
enum class UIKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

}  // namespace engine
