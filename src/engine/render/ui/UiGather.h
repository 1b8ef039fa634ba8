#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/ui/UiFrame.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
class CameraView;
class Canvas;
class FontLibrary;
class Graphic;
class GlyphAtlas;
class Image;
class InputField;
class RichText;
class Text;
class UiAtlas;

// Gathers the UI into a frame's quad stream: the root canvases in draw order, each tree depth
// first in sibling order (a node before its children), the graphics of active nodes that are
// enabled, in component order. A graphic is drawn in its colour, its alpha times that of the
// canvas groups over it, and tinted by the selectable whose target graphic it is. A subtree
// whose groups bring the alpha to 0 is skipped. The text of the field being edited shows a
// blinking caret; the marked part of a label (what an input method is still composing) shows
// lighter and underlined. A CameraView puts a slot for its camera's picture into the stream at
// its place (UiFrame::AddCamera); Cameras lists their cameras.
//
// Rect placement is recomputed as the tree is walked (a few multiplications a node); text
// layout, the costly part, is kept per label and redone only when its text, settings, box or
// the glyph atlas change. While it exists, the gather finds rich-text characters under a point
// with the same layout it draws (RichText's character locator).
class UiGather {
public:
    UiGather(FontLibrary& fonts, GlyphAtlas& glyphs, UiAtlas& pictures);
    ~UiGather();
    UiGather(const UiGather&) = delete;
    UiGather& operator=(const UiGather&) = delete;

    void Gather(UiFrame& frame);
    // The cameras of the last gathered frame's camera slots, in the slots' order. Valid until the
    // next Gather.
    const std::vector<const Camera*>& Cameras() const { return _cameras; }

    // The code point of the label's plain text under a canvas point, -1 for none.
    int CharacterAt(const RichText& label, const glm::vec2& canvasPoint);
    // How many text layouts were built since the gather was made (tests of the caching).
    std::uint64_t LayoutsBuilt() const { return _layoutsBuilt; }

private:
    // Maps canvas units of the canvas being gathered to pixels of the window.
    struct ToPixels {
        float scale = 1.0f;
        float height = 0.0f;
        glm::vec2 operator()(glm::vec2 canvasPoint) const { return {canvasPoint.x * scale, height - canvasPoint.y * scale}; }
    };
    // A graphic to draw: an image or a label (the only graphics there are), or a camera's view,
    // where it stands and the alpha of the groups over it.
    struct Item {
        const Graphic* graphic;
        const Image* image;
        const Text* text;
        RectTransform::Placement placement;
        float alpha;
        const CameraView* view = nullptr;
    };
    struct Tint {
        const Graphic* graphic;
        Color tint;
    };
    struct CachedText {
        std::string text;
        TextLayout::Settings settings;
        float requestedSize = 0.0f;
        bool bestFit = false;
        float minFontSize = 0.0f;
        std::uint64_t atlasGeneration = 0;
        bool used = false;
        TextLayout layout;
    };

    void Flatten(const RectTransform& node, const RectTransform::Placement& placement, float alpha);
    Color TintOf(const Graphic& graphic) const;
    void AddImage(const Image& image, const Item& item, const Color& color, UiFrame& frame);
    void AddCameraView(const CameraView& view, const Item& item, UiFrame& frame);
    // Turns the quads an image added from `firstVertex` on about its rect's centre by its node's
    // local turn about z.
    void TurnWithNode(const Image& image, const Item& item, std::size_t firstVertex, UiFrame& frame) const;
    void AddPanel(const Image& image, const Item& item, const Color& color, glm::vec2 min, glm::vec2 max, UiFrame& frame);
    void AddPicture(const Image& image, const Item& item, const Color& color, glm::vec2 min, glm::vec2 max,
                    UiFrame& frame);
    void AddText(const Text& text, const Item& item, const Color& color, UiFrame& frame);
    void AddGlyphs(const Text& text, const TextLayout& layout, const RectTransform::Placement& placement, const Color& color,
                   UiFrame& frame);
    void AddUnderlines(const std::vector<TextLayout::Span>& spans, const RectTransform::Placement& placement,
                       const Color& color, UiFrame& frame) const;
    void AddCaret(const InputField& field, const TextLayout& layout, const RectTransform::Placement& placement,
                  const Color& color, UiFrame& frame) const;
    // A point of a node's own units (its pivot at 0) in window pixels.
    glm::vec2 PixelOf(const RectTransform::Placement& placement, glm::vec2 local) const;
    const TextLayout& LayoutOf(const Text& text, glm::vec2 boxMin, glm::vec2 boxMax);

    FontLibrary& _fonts;
    GlyphAtlas& _glyphs;
    UiAtlas& _pictures;
    ToPixels _toPixels;
    std::vector<Item> _items;
    std::vector<Tint> _tints;
    std::vector<const Camera*> _cameras;
    std::unordered_map<const Text*, CachedText> _texts;
    std::unordered_set<std::string> _missingSprites;
    std::uint64_t _layoutsBuilt = 0;
};

}  // namespace engine
