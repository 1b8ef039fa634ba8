#pragma once

namespace fidgo {

// The tag of every hittable object.
enum class TypeObject : int { None = 0, Player = 1, AI = 2, Fidgo = 10 };

}  // namespace fidgo
