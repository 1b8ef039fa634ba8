#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ui/UiFrame.h"

namespace engine {

class GlyphAtlas;

// Everything a backend needs to draw one frame, gathered by the render system: one view per
// camera in drawing order, each with its meshes already batched (one batch per mesh, sub-mesh
// and shader kind, drawn as one instanced call), its blob shadows and its particle sprites; and
// the views shown inside the UI, one per camera slot of the UI stream.
struct RenderFrame {
    struct Instance {
        glm::mat4 model{1.0f};
        Color color;
        Color emission;
    };

    struct Batch {
        std::shared_ptr<Mesh> mesh;
        std::uint32_t subMesh = 0;
        ShaderType shader = ShaderType::Lit;
        std::vector<Instance> instances;
    };

    // A soft dark disc lying on the ground.
    struct Shadow {
        glm::vec3 position{0.0f};
        float radius = 0.5f;
        float strength = 1.0f;
    };

    // A round camera-facing particle.
    struct Sprite {
        glm::vec3 position{0.0f};
        float size = 0.1f;
        Color color;
    };

    // A corner of a glyph quad; colour as bytes r, g, b, a from the lowest address.
    struct TextVertex {
        glm::vec3 position{0.0f};
        glm::vec2 uv{0.0f};
        std::uint8_t color[4] = {255, 255, 255, 255};
    };

    // Glyphs on one page of the glyph atlas, drawn as one call, in order.
    struct TextBatch {
        std::uint32_t page = 0;
        // A soft dark rim around the glyphs, `outline` ems wide and fading over `outlineSoftness`
        // ems beyond it; 0 for none.
        float outline = 0.0f;
        float outlineSoftness = 0.0f;
        Color outlineColor = Color::Black();
        // Four per glyph: top left, top right, bottom left, bottom right.
        std::vector<TextVertex> vertices;

        std::size_t QuadCount() const { return vertices.size() / 4; }
    };

    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::ivec4 viewport{0, 0, 1, 1};  // pixels from the bottom left: x, y, width, height
        Camera::ClearType clear = Camera::ClearType::Sky;
        Color background;
        Color skyTop;
        Color skyHorizon;
        Color skyBottom;
        std::vector<Batch> opaque;
        // Drawn after everything opaque, far batches first, each batch's instances far first.
        std::vector<Batch> transparent;
        std::vector<Shadow> shadows;
        // Far first.
        std::vector<Sprite> sprites;
        // Labels in the world, drawn last: blended, hidden by what stands in front of them.
        std::vector<TextBatch> texts;
    };

    struct Lighting {
        glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
        Color color = Color::White();
        float intensity = 1.0f;
        Color ambient;
    };

    glm::ivec2 size{1, 1};
    Lighting light;
    std::vector<View> views;
    // One per ui.cameras slot, in order: drawn into a picture of the slot's size (viewport 0, 0
    // at the slot's width and height in window pixels) that the slot's batch shows.
    std::vector<View> uiViews;
    // The pages the text batches refer to; a drawing backend rasterises what is pending on it.
    GlyphAtlas* glyphs = nullptr;
    // Drawn over every view.
    UiFrame ui;

    // The draw calls and triangles of drawing this frame the way the backends do: a sky, one
    // call per batch, one for all shadows and one for all sprites of a view, one per text batch
    // (two triangles a glyph); the UI's apart.
    RenderStats Count() const;
};

}  // namespace engine
