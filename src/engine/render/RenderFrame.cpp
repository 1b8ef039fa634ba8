/*
 * Works out what drawing a frame would cost without drawing it. Each non-empty group of a view
 * adds one draw and its triangles, and the ui adds its own count last.
 */
#include "engine/render/RenderFrame.h"

namespace engine {
namespace {

void CountView(const RenderFrame::View& view, RenderStats& stats) {
    // The sky counts as one draw of a single triangle.
    if (view.clear == Camera::ClearType::Sky) stats += {1, 1};
    for (const auto* batches : {&view.opaque, &view.transparent}) {
        for (const RenderFrame::Batch& batch : *batches) {
            if (batch.instances.empty() || !batch.mesh) continue;
            // Instances share one draw but each adds its triangles.
            stats += {1, static_cast<std::int64_t>(batch.mesh->SubMeshTriangleCount(batch.subMesh) * batch.instances.size())};
        }
    }
    // Each shadow is a quad: 5 of them add 10 triangles.
    if (!view.shadows.empty()) stats += {1, 2 * static_cast<std::int64_t>(view.shadows.size())};
    if (!view.sprites.empty()) stats += {1, 2 * static_cast<std::int64_t>(view.sprites.size())};
    for (const RenderFrame::TextBatch& batch : view.texts) {
        if (batch.QuadCount() > 0) stats += {1, 2 * static_cast<std::int64_t>(batch.QuadCount())};
    }
}

}  // namespace

RenderStats RenderFrame::Count() const {
    RenderStats stats;
    for (const View& view : views) CountView(view, stats);
    for (const View& view : uiViews) CountView(view, stats);
    stats += ui.Count();
    return stats;
}

}  // namespace engine
