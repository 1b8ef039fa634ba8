#pragma once

namespace engine {

// Where a focus move goes: the next or previous widget in reading order (wrapping around), or
// the nearest one in a direction of the screen.
enum class NavigationType { Next, Previous, Up, Down, Left, Right };

}  // namespace engine
