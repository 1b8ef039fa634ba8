#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

// Private to the GL backend: the GPU copies of meshes, uploaded on first use and again after a
// change, freed once their mesh is gone. Each mesh's vertex array also carries the per-instance
// attributes of the mesh program, pointed at the instance buffer before each draw.
class GLMeshCache {
public:
    struct Entry {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        std::uint64_t revision = 0;
        std::weak_ptr<Mesh> mesh;
        bool valid = false;
    };

    GLMeshCache() = default;
    ~GLMeshCache();
    GLMeshCache(const GLMeshCache&) = delete;
    GLMeshCache& operator=(const GLMeshCache&) = delete;

    // The mesh's buffers; null for a mesh whose arrays disagree (logged once per revision).
    const Entry* Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the buffers of meshes that no longer exist.
    void Prune();
    std::size_t Count() const { return _entries.size(); }

private:
    void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<std::uint64_t, Entry> _entries;
};

}  // namespace engine
