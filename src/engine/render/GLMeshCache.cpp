/*
 * Turns meshes into GPU buffers and keeps them by mesh id. Get compares the stored revision with
 * the mesh's and uploads again only when they differ, while Prune drops entries whose weak
 * reference has expired. The vertex array made by Upload holds the mesh's own attributes complete,
 * but the per-instance ones are only enabled there: the drawing code must point them at a buffer
 * before each draw.
 */
#include "engine/render/GLMeshCache.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLShaders.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Interleaved vertex: position 3, normal 3, colour 4.
constexpr GLsizei VERTEX_FLOATS = 10;

// With a buffer bound, GL reads the pointer argument as a byte offset into it: Offset(3) is byte
// 12.
const void* Offset(std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); }

}  // namespace

GLMeshCache::~GLMeshCache() {
    if (!GLApi::Get().IsLoaded()) return;
    for (auto& [id, entry] : _entries) Free(entry);
}

void GLMeshCache::Free(Entry& entry) {
    const GLApi& gl = GLApi::Get();
    if (entry.vertexArray != 0) gl.DeleteVertexArrays(1, &entry.vertexArray);
    if (entry.vertexBuffer != 0) gl.DeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer != 0) gl.DeleteBuffers(1, &entry.indexBuffer);
    // Zeroed names keep a second Free from deleting anything.
    entry = Entry{};
}

// The returned pointer stays good while other meshes are added, as unordered_map does not move its
// elements, but not past a Prune that erases the entry.
const GLMeshCache::Entry* GLMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    Entry& entry = _entries[mesh->Id()];
    if (entry.revision != mesh->Revision()) {
        entry.mesh = mesh;
        // Recorded before the validity check, so a bad mesh is not checked and logged again every
        // frame.
        entry.revision = mesh->Revision();
        std::string problem;
        entry.valid = mesh->IsValid(&problem);
        if (entry.valid) {
            Upload(*mesh, entry);
        } else {
            Log::Errorf("Mesh '{}' not drawn: {}", mesh->GetName(), problem);
        }
    }
    return entry.valid ? &entry : nullptr;
}

void GLMeshCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GLMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const GLApi& gl = GLApi::Get();
    const Mesh* source = &mesh;
    Mesh withNormals("normals");
    // Normals are worked out on a copy, which leaves the caller's mesh and its revision alone.
    if (mesh.Normals().size() != mesh.VertexCount()) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    const auto& positions = source->Positions();
    const auto& normals = source->Normals();
    const auto& colors = source->Colors();
    std::vector<float> vertices;
    vertices.reserve(positions.size() * VERTEX_FLOATS);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Color c = colors.empty() ? Color::White() : colors[i];
        vertices.insert(vertices.end(), {positions[i].x, positions[i].y, positions[i].z, normals[i].x, normals[i].y,
                                         normals[i].z, c.r, c.g, c.b, c.a});
    }

    // Names are made once; a later revision refills the same buffers.
    if (entry.vertexArray == 0) {
        gl.GenVertexArrays(1, &entry.vertexArray);
        gl.GenBuffers(1, &entry.vertexBuffer);
        gl.GenBuffers(1, &entry.indexBuffer);
    }
    gl.BindVertexArray(entry.vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                  GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so this must happen while that
    // array is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                  mesh.Indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = VERTEX_FLOATS * sizeof(float);
    gl.EnableVertexAttribArray(GLShaders::POSITION);
    gl.VertexAttribPointer(GLShaders::POSITION, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    gl.EnableVertexAttribArray(GLShaders::NORMAL);
    gl.VertexAttribPointer(GLShaders::NORMAL, 3, GL_FLOAT, GL_FALSE, stride, Offset(3));
    gl.EnableVertexAttribArray(GLShaders::COLOR);
    gl.VertexAttribPointer(GLShaders::COLOR, 4, GL_FLOAT, GL_FALSE, stride, Offset(6));
    for (unsigned location = GLShaders::INSTANCE_MODEL; location <= GLShaders::INSTANCE_EMISSION; ++location) {
        gl.EnableVertexAttribArray(location);
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        gl.VertexAttribDivisor(location, 1);
    }
    // Unbound so that a later element buffer binding cannot alter this mesh's array.
    gl.BindVertexArray(0);
}

}  // namespace engine
