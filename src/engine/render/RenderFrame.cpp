#include "engine/render/RenderFrame.h"

namespace engine {

RenderStats RenderFrame::Count() const {
    RenderStats stats;
    for (const View& view : views) {
        if (view.clear == Camera::ClearType::Sky) stats += {1, 1};
        for (const auto* batches : {&view.opaque, &view.transparent}) {
            for (const Batch& batch : *batches) {
                if (batch.instances.empty() || !batch.mesh) continue;
                stats += {1, static_cast<std::int64_t>(batch.mesh->SubMeshTriangleCount(batch.subMesh) *
                                                       batch.instances.size())};
            }
        }
        if (!view.shadows.empty()) stats += {1, 2 * static_cast<std::int64_t>(view.shadows.size())};
        if (!view.sprites.empty()) stats += {1, 2 * static_cast<std::int64_t>(view.sprites.size())};
        for (const TextBatch& batch : view.texts) {
            if (batch.QuadCount() > 0) stats += {1, 2 * static_cast<std::int64_t>(batch.QuadCount())};
        }
    }
    stats += ui.Count();
    return stats;
}

}  // namespace engine
