#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/text/TextLayout.h"

namespace engine {

class Camera;
class FontLibrary;
class Frustum;
class GlyphAtlas;
class Text;

// The labels that stand in the world: every active, enabled Text whose object is not under a
// Canvas, drawn at its object's place in its object's orientation, its +z toward the reader
// (text reads along the object's -x, up its +y, the way it does once the object looks at the
// camera). A label is fontSize * UNITS_PER_FONT_SIZE world units to the em, times its object's
// scale (shrunk near the camera when the Text sets maxEmAngle), and has a soft dark outline that
// keeps it legible over the arena. Labels are laid out around their object's position by their
// alignments, without wrapping.
//
// A label is laid out once and again only when its text, colour (apart from its alpha, which
// fades it every frame), weight or alignment change, or when the glyph atlas is rebuilt; the
// layout is kept while the label is enabled, in view or not.
class WorldLabels {
public:
    // Font size 28 (the characters' names) is 0.35 units to the em: readable over a figure from
    // the play camera's distance.
    static constexpr float UNITS_PER_FONT_SIZE = 0.0125f;
    static constexpr float OUTLINE = 0.06f;
    static constexpr float OUTLINE_SOFTNESS = 0.08f;
    static constexpr Color OUTLINE_COLOR{0.0f, 0.0f, 0.0f, 0.55f};

    WorldLabels(FontLibrary& fonts, GlyphAtlas& atlas);

    // Adds the labels the camera sees to the view: one batch per atlas page, labels far first.
    void Gather(const Camera& camera, const Frustum& frustum, RenderFrame::View& view);

    // Whether a label belongs to the world rather than to a UI canvas.
    static bool IsWorldLabel(const Text& text);

    // Layouts made since this was created (tests and benchmarks).
    std::uint64_t LayoutsMade() const { return _layoutsMade; }

private:
    // A label's layout, in its colour at full alpha, kept while its text, settings and the atlas
    // stay the same.
    struct Cached {
        std::string text;
        Color color;
        bool bold = false;
        int alignment = 0;
        int verticalAlignment = 0;
        std::uint64_t atlasGeneration = 0;
        bool laidOut = false;
        bool enabled = false;
        TextLayout layout;
    };
    const TextLayout& LayoutOf(const Text& text, Cached& cached);

    struct Placed {
        float distanceSquared;
        glm::mat4 model;  // layout units (ems) to world
        const TextLayout* layout;
        float alpha;
    };

    FontLibrary& _fonts;
    GlyphAtlas& _atlas;
    std::vector<Placed> _placed;
    std::vector<std::size_t> _order;
    std::unordered_map<const Text*, Cached> _cache;
    std::uint64_t _layoutsMade = 0;
};

}  // namespace engine
