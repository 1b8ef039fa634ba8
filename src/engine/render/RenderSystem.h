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
#include "engine/render/WorldLabels.h"
#include "engine/render/ui/UiGather.h"

namespace engine {

class Frustum;
class Renderer;

// Draws the world in frame phase 10: gathers the visible renderers, shadows, particles and world
// labels of every enabled camera drawing onto the screen (in order of camera depth), batches
// identical meshes and the glyphs of each atlas page, gathers the UI drawn over them and the
// views of the cameras it shows (CameraView), and hands the frame to its backend.
// Keeps Screen at the backend's drawable size and records the frame statistics.
//
// With GatherType::WhenDrawn and a backend that puts no picture anywhere (headless), neither the
// world's views nor the UI are gathered each frame: LastFrame and Stats gather the last frame
// when they are asked, as it stands then, so a report still counts what drawing would have cost.
class RenderSystem : public EngineSystem {
public:
    // The height of the ground below a point, or nothing when there is no ground under it.
    using GroundProbe = std::function<std::optional<float>(const glm::vec3& from)>;
    enum class GatherType { Always, WhenDrawn };

    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Draw() override;

    // Where blob shadows land. Without a probe a shadow lies at the bottom of its renderer's
    // bounds (the feet of a standing figure).
    void SetGroundProbe(GroundProbe probe) { _groundProbe = std::move(probe); }

    // Always by default (tests look at every frame); the game's headless host asks WhenDrawn.
    void SetWorldGather(GatherType gather) { _gather = gather; }
    GatherType WorldGather() const { return _gather; }
    // Whether the world's picture is made every frame: false only while the latest render system
    // skips it (WhenDrawn without a picture). What shows in the picture alone (skin poses, the
    // labels' layout, a show-piece turning) may rest meanwhile; nothing the game reads may.
    static bool IsWorldShown();

    RenderBackend& Backend() { return *_backend; }
    UiGather& Ui() { return _ui; }
    const RenderFrame& LastFrame() const;
    // How long the last Draw took: gathering the frame and handing it to the backend (a GL
    // driver may still be drawing it afterwards, unless the backend waits for the picture).
    double LastDrawSeconds() const { return _lastDrawSeconds; }
    const FrameStats& Stats() const;
    FrameStats& Stats();
    const WorldLabels& Labels() const { return _labels; }

private:
    void BuildFrame(bool withViews);
    void BuildViews();
    // The views of the UI's camera slots, at their slots' sizes.
    void BuildUiViews();
    // Gathers the views a skipped frame left out, and counts them into the statistics.
    void GatherSkippedViews() const;
    void BuildView(const Camera& camera, RenderFrame::View& view, const glm::ivec4& viewport, const glm::mat4& projection);
    void AddRenderer(Renderer& renderer, RenderFrame::View& view, const Frustum& frustum);
    void AddShadow(const Bounds& bounds, RenderFrame::View& view) const;
    void AddSprites(const Camera& camera, RenderFrame::View& view) const;

    std::unique_ptr<RenderBackend> _backend;
    GatherType _gather = GatherType::Always;
    // Filled on demand once a frame skipped the views (see GatherSkippedViews).
    mutable RenderFrame _frame;
    mutable FrameStats _stats;
    mutable bool _viewsSkipped = false;
    GroundProbe _groundProbe;
    WorldLabels _labels;
    UiGather _ui;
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
    double _lastDrawSeconds = 0.0;

    static RenderSystem* s_latest;
};

}  // namespace engine
