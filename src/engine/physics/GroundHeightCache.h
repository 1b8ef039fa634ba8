#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include <glm/vec3.hpp>

namespace engine {

// The height of the standing ground below points, for what needs it roughly and often (blob
// shadows under every figure, every frame). A point is answered for its cell of a horizontal grid
// and its band of heights: one downward ray from the cell's centre at the top of the band against
// the layer mask, kept until a static collider changes (Physics::StaticGeometryVersion). Only
// static colliders should be on the mask's layers: moving ones are not followed.
class GroundHeightCache {
public:
    explicit GroundHeightCache(std::uint32_t layerMask, float cellSize = 0.25f, float bandHeight = 1.0f,
                               float maxDepth = 30.0f);

    // The highest ground point at most `maxDepth` below the top of the point's band, or nothing.
    std::optional<float> HeightBelow(const glm::vec3& point);

    std::size_t CachedCells() const { return _cells.size(); }
    // Rays cast since construction (misses of the cache).
    std::uint64_t RayCount() const { return _rays; }

private:
    struct Key {
        int x, band, z;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::uint32_t _layerMask;
    float _cellSize;
    float _bandHeight;
    float _maxDepth;
    std::uint64_t _version = 0;
    std::uint64_t _rays = 0;
    std::unordered_map<Key, std::optional<float>, KeyHash> _cells;
};

}  // namespace engine
