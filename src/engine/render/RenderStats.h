#pragma once

#include <cstdint>

namespace engine {

// What drawing one frame cost the backend.
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;

    RenderStats& operator+=(const RenderStats& other) {
        drawCalls += other.drawCalls;
        triangles += other.triangles;
        return *this;
    }
    friend bool operator==(const RenderStats&, const RenderStats&) = default;
};

}  // namespace engine
