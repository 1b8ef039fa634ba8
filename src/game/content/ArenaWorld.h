#pragma once

namespace fidgo {

// The arena world "game_universal": the managers' start-up, the screens, the menu starter, and
// the match with its controllers.
class ArenaWorld {
public:
    static void Build();
};

}  // namespace fidgo
