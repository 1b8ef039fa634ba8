#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderStats.h"

namespace engine {

class GlyphAtlas;
class UiAtlas;

// The UI of one frame, gathered after the world and drawn over it at the window's full
// resolution: one stream of quads in drawing order, each drawn in one of a few ways (a rounded
// rectangle from its distance, a picture of the UI atlas, a glyph of the glyph atlas), so that
// panels, pictures and text interleave without breaking the stream. The stream is cut into
// draws only where the glyph page changes.
struct UiFrame {
    enum class ModeType : std::uint8_t {
        // A rounded rectangle: `shape` holds its half size, corner radius and outline width in
        // pixels; `local` is the pixel's offset from its centre. A softness above 0 blurs its
        // edge over that many pixels (drop shadows).
        RoundedRect = 0,
        // A picture of the UI atlas at `uv`, tinted by `color`.
        Picture = 1,
        // A picture's silhouette in `color` (a picture's drop shadow), blurred by softness.
        Silhouette = 2,
        // A glyph of the glyph atlas at `uv`: `shape` holds the field values of the glyph's
        // edge and of its outline's edge; `color2` is the outline's colour.
        Glyph = 3,
    };

    // One corner of a quad. Colours are bytes r, g, b, a from the lowest address, not
    // premultiplied; a quad has the same colours, shape and style at all four corners.
    struct Vertex {
        glm::vec2 position{0.0f};  // pixels from the top-left corner of the window, y down
        glm::vec2 uv{0.0f};
        glm::vec2 local{0.0f};  // pixels from the centre of the quad's rect, y up
        std::uint8_t color[4] = {255, 255, 255, 255};
        std::uint8_t color2[4] = {0, 0, 0, 0};
        glm::vec4 shape{0.0f};
        // Mode, softness in pixels, the shown part of a clockwise radial fill from the top (1:
        // all), unused.
        glm::vec4 style{0.0f, 0.0f, 1.0f, 0.0f};
    };

    // The one way a quad's pixels are worked out, for a backend that gives each its own small
    // program: a rasteriser on the CPU pays for every way a single program could take, on every
    // pixel. `Any` is the quad that needs the general program (a radial fill). A picture drawn
    // at its own size or larger (`PictureAtSize`) needs no smaller mipmap levels: sampled from its
    // full-size level alone it looks the same, and a rasteriser on the CPU filters it far faster.
    enum class ShadeType : std::uint8_t { Rect, SoftRect, Picture, PictureAtSize, Silhouette, Glyph, Any };
    static constexpr std::size_t SHADE_TYPES = 7;
    // A picture shrunk by no more than this (texels of the page per pixel drawn) counts as drawn
    // at its size: trilinear filtering would take almost nothing from the smaller level.
    static constexpr float AT_SIZE_TEXELS_PER_PIXEL = 1.1f;

    // Consecutive quads of a batch that share their shading.
    struct ShadeRun {
        ShadeType shade = ShadeType::Any;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
    };

    // A run of quads drawn with one call.
    struct Batch {
        std::uint32_t glyphPage = 0;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
        // The camera picture this batch shows (an index into `cameras`), or -1. Such a batch is
        // one picture quad whose coordinates span the whole picture (0, 0 at its bottom left),
        // drawn from the picture instead of the UI atlas.
        std::int32_t camera = -1;
    };

    // Where a camera's picture goes on the window (CameraView): pixels from the top-left corner,
    // y down. The frame's views of the UI are drawn into it, one per slot, in order.
    struct CameraSlot {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };

    // Four per quad: top left, top right, bottom left, bottom right.
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<CameraSlot> cameras;
    // The size of the picture the positions are given in (the canvases' screen): the backend
    // maps it onto the whole window.
    glm::vec2 screenSize{1.0f};
    // The atlases the quads refer to; a drawing backend rasterises what is pending on them.
    UiAtlas* pictures = nullptr;
    GlyphAtlas* glyphs = nullptr;

    std::size_t QuadCount() const { return vertices.size() / 4; }
    void Clear();
    // Starts a quad (its four vertices zeroed but for their defaults) and returns its first
    // vertex. A glyph quad on another page than the quads before it opens a new batch.
    Vertex* AddQuad(bool glyph = false, std::uint32_t glyphPage = 0);
    // Adds a camera slot over the pixels `min`..`max`, shown by a quad of its own batch, tinted
    // by `color` (its alpha fades the picture); the quads after it open a new batch. Returns the
    // slot's index.
    std::uint32_t AddCamera(glm::vec2 min, glm::vec2 max, const std::uint8_t color[4]);
    // One call per batch, two triangles a quad, counted as the UI's.
    RenderStats Count() const;

    // `windowPixelsPerUnit`: the window's pixels per unit of `screenSize`, to tell how large a
    // picture is drawn. A picture is measured against the page of `pictures`; without one it is
    // taken for shrunk.
    ShadeType ShadeOf(std::uint32_t quad, float windowPixelsPerUnit = 1.0f) const;
    // The quads of `batch` cut where their shading changes, in drawing order, into `runs`
    // (cleared first).
    void ShadeRuns(const Batch& batch, std::vector<ShadeRun>& runs, float windowPixelsPerUnit = 1.0f) const;

private:
    // Texels of the picture page per window pixel along the quad's more shrunk side.
    float TexelsPerPixel(std::uint32_t quad, float windowPixelsPerUnit) const;

    bool _batchHasGlyphs = false;
    // The last batch takes no more quads.
    bool _batchClosed = false;
};

}  // namespace engine
