#pragma once

#include <cstdint>

namespace engine {

// What drawing one frame cost the backend: the world's draw calls and triangles, and apart
// from them the UI's (drawn over the world).
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int uiDrawCalls = 0;
    std::int64_t uiTriangles = 0;

    RenderStats& operator+=(const RenderStats& other) {
        drawCalls += other.drawCalls;
        triangles += other.triangles;
        uiDrawCalls += other.uiDrawCalls;
        uiTriangles += other.uiTriangles;
        return *this;
    }
    friend bool operator==(const RenderStats&, const RenderStats&) = default;
};

}  // namespace engine
