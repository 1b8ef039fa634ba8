#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The size of the picture the game draws into, in pixels: the window's drawable size, or the
// headless size (a portrait phone, 720 x 1280, unless set). The render system keeps it current.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 720;
    static constexpr int DEFAULT_HEIGHT = 1280;

    static int Width();
    static int Height();
    static glm::ivec2 Size() { return {Width(), Height()}; }
    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
};

}  // namespace engine
