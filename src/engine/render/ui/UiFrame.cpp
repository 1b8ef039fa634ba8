/*
 * Collects the quads of one UI frame into a flat stream, four vertices a quad, and cuts that
 * stream into batches as the quads arrive. AddQuad decides whether a quad joins the last batch or
 * opens another; `_batchHasGlyphs` and `_batchClosed` describe that last batch. AddCamera goes
 * through AddQuad too, but shuts the batch on both sides of its quad. Once the stream is filled,
 * Count sums up the draws, and ShadeRuns splits a batch into runs by asking ShadeOf about its
 * quads.
 */
#include "engine/render/ui/UiFrame.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/ui/UiAtlas.h"

namespace engine {

void UiFrame::Clear() {
    vertices.clear();
    batches.clear();
    cameras.clear();
    _batchHasGlyphs = false;
    _batchClosed = false;
}

UiFrame::Vertex* UiFrame::AddQuad(bool glyph, std::uint32_t glyphPage) {
    const auto quad = static_cast<std::uint32_t>(QuadCount());
    // A quad that is no glyph fits any open batch, and the first glyph settles the batch's page. A
    // panel, a glyph of page 0 and a glyph of page 1 give two batches: two quads from quad 0, then
    // one from quad 2.
    if (batches.empty() || _batchClosed || (glyph && _batchHasGlyphs && batches.back().glyphPage != glyphPage)) {
        batches.push_back({glyphPage, quad, 0});
        _batchHasGlyphs = false;
        _batchClosed = false;
    }
    Batch& batch = batches.back();
    if (glyph && !_batchHasGlyphs) {
        batch.glyphPage = glyphPage;
        _batchHasGlyphs = true;
    }
    ++batch.quadCount;
    vertices.resize(vertices.size() + 4);
    // Good only until the next quad is added, since the resize may move the vertices.
    return &vertices[vertices.size() - 4];
}

std::uint32_t UiFrame::AddCamera(glm::vec2 min, glm::vec2 max, const std::uint8_t color[4]) {
    const auto slot = static_cast<std::uint32_t>(cameras.size());
    cameras.push_back({min, max});
    // Closed before the quad, so that it gets a batch to itself, and again after it, because
    // AddQuad opens the new batch for more.
    _batchClosed = true;
    Vertex* v = AddQuad();
    batches.back().camera = static_cast<std::int32_t>(slot);
    _batchClosed = true;
    const glm::vec2 position[4] = {min, {max.x, min.y}, {min.x, max.y}, max};
    const glm::vec2 uv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = position[i];
        v[i].uv = uv[i];
        v[i].local = {position[i].x - (min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f - position[i].y};
        for (int c = 0; c < 4; ++c) v[i].color[c] = color[c];
        v[i].style.x = static_cast<float>(ModeType::Picture);
    }
    return slot;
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

float UiFrame::TexelsPerPixel(std::uint32_t quad, float windowPixelsPerUnit) const {
    const Vertex* v = &vertices[static_cast<std::size_t>(quad) * 4];
    const glm::vec2 page(static_cast<float>(pictures->Width()), static_cast<float>(pictures->Height()));
    float most = 0.0f;
    // Along the top edge and the left edge: the quad may be turned.
    for (const Vertex* end : {v + 1, v + 2}) {
        const float pixels = glm::length(end->position - v->position) * windowPixelsPerUnit;
        const float texels = glm::length((end->uv - v->uv) * page);
        // A side without length that still spans texels counts as shrunk without limit; this also
        // keeps the division below from a zero.
        if (pixels <= 0.0f) return texels > 0.0f ? INFINITY : 0.0f;
        most = std::max(most, texels / pixels);
    }
    return most;
}

UiFrame::ShadeType UiFrame::ShadeOf(std::uint32_t quad, float windowPixelsPerUnit) const {
    const glm::vec4& style = vertices[static_cast<std::size_t>(quad) * 4].style;
    if (style.z < 1.0f) return ShadeType::Any;
    switch (static_cast<ModeType>(static_cast<int>(style.x + 0.5f))) {
        case ModeType::RoundedRect: return style.y > 0.0f ? ShadeType::SoftRect : ShadeType::Rect;
        case ModeType::Picture:
            // The null check has to come first: TexelsPerPixel reads the page's size through
            // `pictures`.
            return pictures != nullptr && TexelsPerPixel(quad, windowPixelsPerUnit) <= AT_SIZE_TEXELS_PER_PIXEL
                       ? ShadeType::PictureAtSize
                       : ShadeType::Picture;
        case ModeType::Silhouette: return ShadeType::Silhouette;
        case ModeType::Glyph: return ShadeType::Glyph;
    }
    return ShadeType::Any;
}

void UiFrame::ShadeRuns(const Batch& batch, std::vector<ShadeRun>& runs, float windowPixelsPerUnit) const {
    runs.clear();
    for (std::uint32_t quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
        const ShadeType shade = ShadeOf(quad, windowPixelsPerUnit);
        if (runs.empty() || runs.back().shade != shade) runs.push_back({shade, quad, 0});
        ++runs.back().quadCount;
    }
}

}  // namespace engine
