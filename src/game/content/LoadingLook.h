#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class Transform;
}

namespace fidgo {

// What a loading screen shows: the sky, the game's name, a row of progress bubbles that light
// one after another, and "Loading...".
class LoadingLook {
public:
    static constexpr int BUBBLES = 4;
    // Builds the look under `parent` and returns the bubbles, first to last.
    static std::vector<engine::Ref<engine::Image>> Build(engine::Transform* parent);
};

}  // namespace fidgo
