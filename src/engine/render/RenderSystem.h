#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Engine;
class Renderer;

// Draws the world in frame phase 10: gathers the visible renderers, shadows and particles of
// every enabled camera (in order of camera depth), batches identical meshes, and hands the frame
// to its backend. Keeps Screen at the backend's drawable size and records the frame statistics.
// Registers itself with the engine for its lifetime.
class RenderSystem : public EngineSystem {
public:
    // The height of the ground below a point, or nothing when there is no ground under it.
    using GroundProbe = std::function<std::optional<float>(const glm::vec3& from)>;

    RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Draw() override;

    // Where blob shadows land. Without a probe a shadow lies at the bottom of its renderer's
    // bounds (the feet of a standing figure).
    void SetGroundProbe(GroundProbe probe) { _groundProbe = std::move(probe); }

    RenderBackend& Backend() { return *_backend; }
    const RenderFrame& LastFrame() const { return _frame; }
    const FrameStats& Stats() const { return _stats; }
    FrameStats& Stats() { return _stats; }

private:
    void BuildFrame();
    void BuildView(const Camera& camera, RenderFrame::View& view);
    void AddRenderer(Renderer& renderer, RenderFrame::View& view, const glm::vec4 (&planes)[6]);
    void AddShadow(const Bounds& bounds, RenderFrame::View& view) const;
    void AddSprites(const Camera& camera, RenderFrame::View& view) const;

    Engine& _engine;
    std::unique_ptr<RenderBackend> _backend;
    RenderFrame _frame;
    FrameStats _stats;
    GroundProbe _groundProbe;
    // Per view: (mesh id, sub-mesh, shader) -> index of its batch.
    struct BatchKey {
        std::uint64_t mesh;
        std::uint32_t subMesh;
        ShaderType shader;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& key) const;
    };
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> _batchIndex;
    std::optional<std::chrono::steady_clock::time_point> _lastDraw;
};

}  // namespace engine
