/*
 * Turns the enabled texts outside the UI into glyph quads for one camera's view. Gather first
 * places each label the camera can see, taking its layout from a cache that LayoutOf refreshes
 * when the text or its style changes. It then drops the cache entries of labels no longer enabled,
 * sorts the placed ones far first and writes their quads into one batch per atlas page. Layouts
 * are made in ems, so size, distance and fading are applied here without laying out again.
 */
#include "engine/render/WorldLabels.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Rounds to the nearest step after clamping: 0.5 becomes 128.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<TextLayout::Run> RunsOf(const Text& text, const Color& color) {
    const auto* rich = dynamic_cast<const RichText*>(&text);
    if (rich == nullptr) return {{text.GetText(), color}};
    std::vector<TextLayout::Run> runs;
    runs.reserve(rich->Runs().size());
    for (const RichText::Run& run : rich->Runs()) {
        Color runColor = run.color.value_or(color);
        // A run with its own colour still fades with the colour passed in: 0.5 under 0.5 gives
        // 0.25.
        if (run.color) runColor.a *= color.a;
        runs.push_back({run.text, runColor});
    }
    return runs;
}

float LargestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

WorldLabels::WorldLabels(FontLibrary& fonts, GlyphAtlas& atlas) : _fonts(fonts), _atlas(atlas) {}

bool WorldLabels::IsWorldLabel(const Text& text) { return !Canvas::IsInUi(*text.GetTransform()); }

const TextLayout& WorldLabels::LayoutOf(const Text& text, Cached& cached) {
    Color color = text.color;
    // Alpha stays out of the layout and its cache key, so a fading label keeps its layout; Gather
    // multiplies the label's alpha into the vertices.
    color.a = 1.0f;
    const int alignment = static_cast<int>(text.alignment);
    const int verticalAlignment = static_cast<int>(text.verticalAlignment);
    // The quads hold atlas pages and uvs, so a new atlas generation makes a layout stale even when
    // the text is the same.
    if (cached.laidOut && cached.atlasGeneration == _atlas.Generation() && cached.color == color &&
        cached.bold == text.bold && cached.alignment == alignment && cached.verticalAlignment == verticalAlignment &&
        cached.text == text.GetText()) {
        return cached.layout;
    }
    TextLayout::Settings settings;
    // One em is one unit here. Gather scales by the font size, which is why that is not part of
    // the cache key.
    settings.fontSize = 1.0f;
    settings.bold = text.bold;
    settings.alignment = text.alignment;
    settings.verticalAlignment = text.verticalAlignment;
    cached.layout = TextLayout::Build(RunsOf(text, color), settings, _fonts, _atlas);
    ++_layoutsMade;
    cached.text = text.GetText();
    cached.color = color;
    cached.bold = text.bold;
    cached.alignment = alignment;
    cached.verticalAlignment = verticalAlignment;
    // Building may have added glyphs to the atlas: the layout is current with what it made.
    cached.atlasGeneration = _atlas.Generation();
    cached.laidOut = true;
    return cached.layout;
}

void WorldLabels::Gather(const Camera& camera, const Frustum& frustum, RenderFrame::View& view) {
    _placed.clear();
    for (auto& [text, cached] : _cache) cached.enabled = false;
    for (Text* text : Text::Enabled()) {
        if (!text->IsActiveAndEnabled() || text->GetText().empty() || text->fontSize <= 0) continue;
        if (!IsWorldLabel(*text)) continue;
        Cached& cached = _cache[text];
        // Marked before the layer, alpha and frustum tests, so a label this camera does not show
        // keeps its layout for other cameras and later frames.
        cached.enabled = true;
        if (!camera.ShowsLayer(text->GetGameObject()->GetLayer())) continue;
        const float alpha = text->InheritedAlpha();
        if (alpha <= 0.002f) continue;

        const TextLayout& layout = LayoutOf(*text, cached);
        if (layout.Quads().empty()) continue;

        // Ems to world: mirrored in x, so that the text reads left to right when its +z faces
        // the reader; no bigger on screen than the label's maxEmAngle allows.
        const glm::mat4& world = text->GetTransform()->LocalToWorld();
        float units = text->fontSize * UNITS_PER_FONT_SIZE;
        const float distance = glm::length(glm::vec3(world[3]) - view.cameraPosition);
        const float scale = LargestScale(world);
        const float limit = text->maxEmAngle * distance;
        // Caps the em's size in the world by distance: with units 0.5 and scale 2 an em is 1 unit,
        // but an angle of 0.05 at distance 10 allows 0.5, so units becomes 0.25. An angle of zero
        // means no cap.
        if (text->maxEmAngle > 0 && scale > 0 && units * scale > limit) units = limit / scale;
        const glm::mat4 model = glm::scale(world, glm::vec3(-units, units, units));
        const glm::vec2 middle = (layout.Min() + layout.Max()) * 0.5f;
        const glm::vec3 centre(model * glm::vec4(middle, 0.0f, 1.0f));
        // The sphere is centred on the middle of the text, not on the object's origin, since
        // alignment can put the text to one side of it.
        if (frustum.Excludes(centre, glm::length(layout.Size()) * 0.5f * LargestScale(model))) continue;
        const glm::vec3 toEye = centre - view.cameraPosition;
        // The layout pointer leads into the cache, whose elements must therefore stay in place as
        // it grows. The erase below does not touch them, as every placed label is marked enabled.
        _placed.push_back({glm::dot(toEye, toEye), model, &layout, alpha});
    }
    // Labels disabled or destroyed give up their layouts.
    std::erase_if(_cache, [](const auto& entry) { return !entry.second.enabled; });
    if (_placed.empty()) return;

    // Sorts indices, so the matrices in the placed entries are not moved about.
    _order.resize(_placed.size());
    std::iota(_order.begin(), _order.end(), std::size_t{0});
    std::stable_sort(_order.begin(), _order.end(), [this](std::size_t a, std::size_t b) {
        return _placed[a].distanceSquared > _placed[b].distanceSquared;
    });
    // Only batches added by this call are reused, since earlier ones could carry another outline.
    const std::size_t firstBatch = view.texts.size();
    auto batchFor = [&](std::uint32_t page) -> RenderFrame::TextBatch& {
        for (std::size_t i = firstBatch; i < view.texts.size(); ++i) {
            if (view.texts[i].page == page) return view.texts[i];
        }
        RenderFrame::TextBatch& batch = view.texts.emplace_back();
        batch.page = page;
        batch.outline = OUTLINE;
        batch.outlineSoftness = OUTLINE_SOFTNESS;
        batch.outlineColor = OUTLINE_COLOR;
        return batch;
    };
    // Far labels go first, so that within a page's batch the nearer ones blend over them.
    for (const std::size_t index : _order) {
        const Placed& placed = _placed[index];
        for (const TextLayout::Quad& quad : placed.layout->Quads()) {
            // Fetched anew for each quad, because adding a batch for a new page can move the
            // others in memory.
            std::vector<RenderFrame::TextVertex>& vertices = batchFor(quad.page).vertices;
            const std::uint8_t rgba[4] = {Byte(quad.color.r), Byte(quad.color.g), Byte(quad.color.b),
                                          Byte(quad.color.a * placed.alpha)};
            // Layout y grows upwards while v grows downwards, so the top left corner pairs the
            // largest y with uvMin. Both arrays must keep the corner order that TextBatch names.
            const glm::vec2 corners[4] = {{quad.min.x, quad.max.y}, quad.max, quad.min, {quad.max.x, quad.min.y}};
            const glm::vec2 uvs[4] = {quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, {quad.uvMin.x, quad.uvMax.y}, quad.uvMax};
            for (int corner = 0; corner < 4; ++corner) {
                RenderFrame::TextVertex& vertex = vertices.emplace_back();
                vertex.position = glm::vec3(placed.model * glm::vec4(corners[corner], 0.0f, 1.0f));
                vertex.uv = uvs[corner];
                std::copy(rgba, rgba + 4, vertex.color);
            }
        }
    }
}

}  // namespace engine
