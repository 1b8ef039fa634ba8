#pragma once

namespace engine {

// The keys the UI takes, whatever device they come from (the keyboard, a game pad's buttons).
// While a text field is edited they are editing keys; otherwise Enter and Space press the
// focused widget, Escape is the back key, and Tab, BackTab (Shift+Tab) and the arrows move the
// focus.
enum class UIKey { Backspace, Delete, Enter, Space, Escape, Left, Right, Up, Down, Home, End, Tab, BackTab };

}  // namespace engine
