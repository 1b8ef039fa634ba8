#include "engine/render/ui/UiFrame.h"

namespace engine {

void UiFrame::Clear() {
    vertices.clear();
    batches.clear();
    _batchHasGlyphs = false;
}

UiFrame::Vertex* UiFrame::AddQuad(bool glyph, std::uint32_t glyphPage) {
    const auto quad = static_cast<std::uint32_t>(QuadCount());
    if (batches.empty() || (glyph && _batchHasGlyphs && batches.back().glyphPage != glyphPage)) {
        batches.push_back({glyphPage, quad, 0});
        _batchHasGlyphs = false;
    }
    Batch& batch = batches.back();
    if (glyph && !_batchHasGlyphs) {
        batch.glyphPage = glyphPage;
        _batchHasGlyphs = true;
    }
    ++batch.quadCount;
    vertices.resize(vertices.size() + 4);
    return &vertices[vertices.size() - 4];
}

RenderStats UiFrame::Count() const {
    RenderStats stats;
    for (const Batch& batch : batches) {
        if (batch.quadCount == 0) continue;
        ++stats.uiDrawCalls;
        stats.uiTriangles += 2 * static_cast<std::int64_t>(batch.quadCount);
    }
    return stats;
}

}  // namespace engine
