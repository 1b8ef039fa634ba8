#pragma once

namespace fidgo {

// The world between two levels: it hands the menu back and loads the arena in the background.
class LoadingWorld {
public:
    static void Build();
};

}  // namespace fidgo
