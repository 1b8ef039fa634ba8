/*
 * Holds the picture's size in one process-wide value, which starts at the default size until
 * SetSize replaces it.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {

glm::ivec2 g_size{Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT};

}  // namespace

int Screen::Width() { return g_size.x; }

int Screen::Height() { return g_size.y; }

void Screen::SetSize(int width, int height) { g_size = {std::max(width, 1), std::max(height, 1)}; }

}  // namespace engine
