#include "engine/physics/GroundHeightCache.h"

#include <cassert>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
namespace {

// A figure wandering over a large arena visits a few tens of thousands of cells; past this the
// cache starts afresh rather than grow without bound.
constexpr std::size_t MAX_CELLS = 1 << 16;

}  // namespace

std::size_t GroundHeightCache::KeyHash::operator()(const Key& key) const {
    const auto x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.x));
    const auto z = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.z));
    const auto band = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.band));
    return std::hash<std::uint64_t>()((x * 0x9E3779B97F4A7C15ull) ^ (z << 21) ^ (band << 42));
}

GroundHeightCache::GroundHeightCache(std::uint32_t layerMask, float cellSize, float bandHeight, float maxDepth)
    : _layerMask(layerMask), _cellSize(cellSize), _bandHeight(bandHeight), _maxDepth(maxDepth) {
    assert(cellSize > 0.0f && bandHeight > 0.0f && maxDepth > 0.0f);
}

std::optional<float> GroundHeightCache::HeightBelow(const glm::vec3& point) {
    // Far beyond any arena (and beyond what a cell index holds): no ground.
    constexpr float FAR = 1.0e6f;
    if (!(std::abs(point.x) < FAR && std::abs(point.y) < FAR && std::abs(point.z) < FAR)) return std::nullopt;
    const std::uint64_t version = Physics::StaticGeometryVersion();
    if (version != _version || _cells.size() >= MAX_CELLS) {
        _cells.clear();
        _version = version;
    }
    const Key key{static_cast<int>(std::floor(point.x / _cellSize)), static_cast<int>(std::floor(point.y / _bandHeight)),
                  static_cast<int>(std::floor(point.z / _cellSize))};
    auto [it, added] = _cells.try_emplace(key);
    if (added) {
        ++_rays;
        const glm::vec3 from{(static_cast<float>(key.x) + 0.5f) * _cellSize,
                             static_cast<float>(key.band + 1) * _bandHeight, (static_cast<float>(key.z) + 0.5f) * _cellSize};
        RaycastHit hit;
        if (Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, _maxDepth, _layerMask, hit)) it->second = hit.point.y;
    }
    // Ground found above the point itself (within its band) is not below it.
    if (it->second && *it->second > point.y) return std::nullopt;
    return it->second;
}

}  // namespace engine
