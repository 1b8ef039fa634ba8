/*
 * Turns the live canvases into the quads of a UiFrame, once per call of Gather. For each visible
 * root canvas, Flatten walks the node tree and lists what may show as items in drawing order, with
 * placement and group alpha, and collects the tints of selectables; the items are then turned into
 * panels, pictures, glyphs and camera slots. Text layouts are kept between frames in `_texts` and
 * dropped when a frame does not use them. Apart from the gathering, CharacterAt answers hit tests
 * on rich text, through a locator registered for the lifetime of the gather.
 */
#include "engine/render/ui/UiGather.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/CameraView.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/LabelLayout.h"
#include "engine/render/ui/UiAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

using ModeType = UiFrame::ModeType;

// Below this alpha nothing shows.
constexpr float INVISIBLE = 0.002f;
// Outlines reach at most this far from a glyph: its field fades out a little beyond.
constexpr float MAX_TEXT_OUTLINE = 0.14f;
// The caret of the field being edited: canvas units wide, on and off once a period.
constexpr float CARET_WIDTH = 3.0f;
constexpr float CARET_BLINK_SECONDS = 1.0f;
// The underline of text an input method is still composing, canvas units thick.
constexpr float UNDERLINE_WIDTH = 2.0f;

// The gather whose locator RichText uses.
const UiGather* g_locatorOwner = nullptr;

// Clamps before rounding to the nearest byte, so a channel above 1 ends at 255 and never leaves
// the byte's range: 0.5 gives 127.5 + 0.5 = 128.
void ToBytes(const Color& c, std::uint8_t out[4]) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The look shared by the four corners of a quad.
struct QuadLook {
    ModeType mode = ModeType::RoundedRect;
    Color color = Color::White();
    Color color2 = Color::Clear();
    glm::vec4 shape{0.0f};
    float softness = 0.0f;
    // Below 1 the quad is a radial fill, which UiFrame::ShadeOf hands to the general program.
    float radialFill = 1.0f;
};

// Corners in the order top left, top right, bottom left, bottom right.
void AddCorners(UiFrame& frame, const glm::vec2 (&position)[4], const glm::vec2 (&uv)[4], const glm::vec2 (&local)[4],
                const QuadLook& look, bool glyph = false, std::uint32_t page = 0) {
    // The pointer is used up before another quad is added, as the next AddQuad may move the
    // vertices.
    UiFrame::Vertex* v = frame.AddQuad(glyph, page);
    std::uint8_t color[4], color2[4];
    ToBytes(look.color, color);
    ToBytes(look.color2, color2);
    const glm::vec4 style(static_cast<float>(look.mode), look.softness, look.radialFill, 0.0f);
    for (int i = 0; i < 4; ++i) {
        v[i].position = position[i];
        v[i].uv = uv[i];
        v[i].local = local[i];
        std::copy(color, color + 4, v[i].color);
        std::copy(color2, color2 + 4, v[i].color2);
        v[i].shape = look.shape;
        v[i].style = style;
    }
}

// A pixel rectangle (min at the top left) with its atlas coordinates, cut to `clip`; `center`
// is the origin of the local coordinates (y up).
void AddRect(UiFrame& frame, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 center,
             const QuadLook& look, glm::vec2 clipMin = glm::vec2(-1e30f), glm::vec2 clipMax = glm::vec2(1e30f)) {
    const glm::vec2 cutMin = glm::max(min, clipMin);
    const glm::vec2 cutMax = glm::min(max, clipMax);
    // A rectangle wholly outside the clip adds no quad, so callers must not count on one having
    // been added.
    if (cutMin.x >= cutMax.x || cutMin.y >= cutMax.y) return;
    const glm::vec2 size = max - min;
    // Atlas coordinates follow the cut, so the picture is cropped and not squeezed. With x from
    // 100 to 200, u from 0 to 0.5 and a cut at 150, t is 0.5 and u there is 0.25.
    auto uvAt = [&](glm::vec2 p) {
        const glm::vec2 t((size.x != 0 ? (p.x - min.x) / size.x : 0.0f), (size.y != 0 ? (p.y - min.y) / size.y : 0.0f));
        return uvMin + (uvMax - uvMin) * t;
    };
    const glm::vec2 position[4] = {cutMin, {cutMax.x, cutMin.y}, {cutMin.x, cutMax.y}, cutMax};
    glm::vec2 uv[4], local[4];
    for (int i = 0; i < 4; ++i) {
        uv[i] = uvAt(position[i]);
        // Measured from the given centre and not from that of the cut rectangle, so a rounded
        // shape stays in place when part of it is clipped away.
        local[i] = {position[i].x - center.x, center.y - position[i].y};
    }
    AddCorners(frame, position, uv, local, look);
}

// The part of a Filled image that shows: a horizontal or vertical fill cuts the quads to
// `clipMin`..`clipMax` (pixels), a radial one is cut by the shader.
void ApplyFill(const Image& image, glm::vec2 min, glm::vec2 max, glm::vec2& clipMin, glm::vec2& clipMax, QuadLook& look) {
    // Bounds this wide cut nothing: an image that is not Filled, or is filled radially, keeps its
    // whole rectangle.
    clipMin = glm::vec2(-1e30f);
    clipMax = glm::vec2(1e30f);
    if (image.type != ImageType::Filled) return;
    const float amount = image.FillAmount();
    switch (image.fillMethod) {
        case FillMethodType::Horizontal: clipMax.x = min.x + (max.x - min.x) * amount; break;
        // Fills from the bottom up; y grows downwards, so the upper part is cut. With min.y 100,
        // max.y 300 and an amount of 0.25, the clip starts at 250 and the lowest 50 pixels show.
        case FillMethodType::Vertical: clipMin.y = max.y - (max.y - min.y) * amount; break;
        case FillMethodType::Radial360: look.radialFill = amount; break;
    }
}

// A thin bar with round ends over the pixels `min`..`max` (carets, underlines).
void AddBar(UiFrame& frame, glm::vec2 min, glm::vec2 max, const Color& color) {
    const glm::vec2 half = (max - min) * 0.5f;
    QuadLook look;
    look.color = color;
    // A radius of half the shorter side makes the ends round: a bar of 10 by 4 pixels has the half
    // size 5, 2 and the radius 2.
    look.shape = {half, std::min(half.x, half.y), 0.0f};
    // The quad is a pixel larger on every side than the shape, which leaves room for the smoothed
    // edge.
    AddRect(frame, min - 1.0f, max + 1.0f, {}, {}, (min + max) * 0.5f, look);
}

}  // namespace

UiGather::UiGather(FontLibrary& fonts, GlyphAtlas& glyphs, UiAtlas& pictures)
    : _fonts(fonts), _glyphs(glyphs), _pictures(pictures) {
    // The locator is shared by all rich text, so the gather built last owns it. The callback
    // captures `this`, which is why the destructor has to take it back.
    g_locatorOwner = this;
    RichText::SetCharacterLocator(
        [this](const RichText& label, const glm::vec2& point) { return CharacterAt(label, point); });
}

UiGather::~UiGather() {
    // A gather built later has put its own locator in place; clearing it here would leave rich
    // text without one.
    if (g_locatorOwner != this) return;
    g_locatorOwner = nullptr;
    RichText::SetCharacterLocator({});
}

void UiGather::Gather(UiFrame& frame) {
    frame.Clear();
    frame.pictures = &_pictures;
    frame.glyphs = &_glyphs;
    frame.screenSize = Canvas::ScreenSize();
    // Kept in step with the frame's camera slots: the camera at an index here belongs to the slot
    // of the same index, so both lists are emptied together.
    _cameras.clear();
    // LayoutOf marks the layouts it hands out, and those still unmarked at the end are erased. A
    // label skipped before it gets that far, such as one faded out or empty, loses its layout and
    // has it built again when it returns.
    for (auto& [text, cached] : _texts) cached.used = false;

    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        const auto* root = static_cast<const RectTransform*>(canvas->GetTransform());
        // Groups above the canvas node (on plain parents) count as well.
        const float alpha = root->GetParent() ? CanvasGroup::AlphaOf(*root->GetParent()) : 1.0f;
        if (alpha <= 0.0f) continue;
        // Takes canvas units, y up, to window pixels, y down; it has to be set before any item of
        // this canvas is drawn.
        _toPixels = {canvas->ScaleFactor(), frame.screenSize.y};
        _items.clear();
        _tints.clear();
        // The whole canvas is flattened before anything is drawn, because a selectable may tint a
        // graphic that was listed before it. Items and tints are gathered per root canvas, so a
        // tint does not reach into another one.
        Flatten(*root, root->PlaceAsRoot(), alpha);
        for (const Item& item : _items) {
            // An item of a camera view has no graphic, so it has to be dealt with before `graphic`
            // is dereferenced.
            if (item.view != nullptr) {
                AddCameraView(*item.view, item, frame);
                continue;
            }
            const Graphic& graphic = *item.graphic;
            // The graphic's own colour times its selectable's tint, with the alpha of the groups
            // on top: alphas of 0.8, 0.5 and 0.5 come to 0.2.
            const Color color = WithAlpha(Multiply(graphic.color, TintOf(graphic)), item.alpha);
            if (color.a <= INVISIBLE) continue;
            if (item.image != nullptr) {
                // Remembered so that the turn takes in just the quads this image adds, its shadow
                // among them.
                const std::size_t firstVertex = frame.vertices.size();
                AddImage(*item.image, item, color, frame);
                TurnWithNode(*item.image, item, firstVertex, frame);
            }
            if (item.text != nullptr) AddText(*item.text, item, color, frame);
        }
    }
    // Labels gone from sight (or destroyed) give up their layouts.
    std::erase_if(_texts, [](const auto& entry) { return !entry.second.used; });
}

// Lists a node before its children and the children in their order, so later items are drawn over
// earlier ones. `alpha` is passed by value: a group fades its own node and what lies below, but
// not the node's siblings.
void UiGather::Flatten(const RectTransform& node, const RectTransform::Placement& placement, float alpha) {
    const GameObject* object = node.GetGameObject();
    // Returning here leaves out the whole subtree and not just this node.
    if (!object->IsActiveInHierarchy() || object->IsDestroyPending()) return;
    // The graphics of this node are listed first and get the alpha of every group on it. The
    // exact types most nodes hold are told apart by their type; casts are the slower fallback.
    const std::size_t firstItem = _items.size();
    for (const auto& owned : object->Components()) {
        const Component* component = owned.get();
        if (component == &node || !component->IsEnabled() || component->IsDestroyPending()) continue;
        const std::type_info& type = typeid(*component);
        const Image* image = type == typeid(Image) ? static_cast<const Image*>(component) : nullptr;
        const Text* text = type == typeid(Text) ? static_cast<const Text*>(component) : nullptr;
        if (image == nullptr && text == nullptr) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
                continue;
            }
            if (const auto* selectable = dynamic_cast<const Selectable*>(component)) {
                // Kept by the graphic's address, since the target may sit on a different node than
                // the selectable.
                if (const Graphic* target = selectable->targetGraphic.Get()) _tints.push_back({target, selectable->CurrentTint()});
                continue;
            }
            if (const auto* view = dynamic_cast<const CameraView*>(component)) {
                // The alpha is 0 only for now, here and for the graphics below: a group later in
                // the component list may still change it, so it is filled in after the loop.
                _items.push_back({nullptr, nullptr, nullptr, placement, 0.0f, view});
                continue;
            }
            // Reached by components whose exact type is neither Image nor Text, so that classes
            // derived from them, such as RichText, are drawn too.
            image = dynamic_cast<const Image*>(component);
            text = image == nullptr ? dynamic_cast<const Text*>(component) : nullptr;
            if (image == nullptr && text == nullptr) continue;
        }
        const Graphic* graphic = image != nullptr ? static_cast<const Graphic*>(image) : text;
        _items.push_back({graphic, image, text, placement, 0.0f});
    }
    if (alpha <= 0.0f) {
        // Nothing under a group faded to nothing can show: the items of this node are taken back
        // and its children are not visited.
        _items.resize(firstItem);
        return;
    }
    for (std::size_t i = firstItem; i < _items.size(); ++i) _items[i].alpha = alpha;
    for (const Transform* child : node.Children()) {
        // The exact type is compared first, as that is cheaper than a cast. A child that is no
        // RectTransform is passed over together with all below it.
        const auto* rect = typeid(*child) == typeid(RectTransform) ? static_cast<const RectTransform*>(child)
                                                                   : dynamic_cast<const RectTransform*>(child);
        if (rect != nullptr) Flatten(*rect, rect->PlaceUnder(placement, node), alpha);
    }
}

// The first tint listed for the graphic wins. White, the answer when there is none, leaves a
// colour unchanged when multiplied.
Color UiGather::TintOf(const Graphic& graphic) const {
    for (const Tint& tint : _tints) {
        if (tint.graphic == &graphic) return tint.tint;
    }
    return Color::White();
}

void UiGather::AddImage(const Image& image, const Item& item, const Color& color, UiFrame& frame) {
    const UIRect rect = static_cast<const RectTransform*>(image.GetTransform())->RectAt(item.placement);
    // Pixels of the window: the rect's top-left and bottom-right corners.
    const glm::vec2 min = _toPixels({rect.min.x, rect.max.y});
    const glm::vec2 max = _toPixels({rect.max.x, rect.min.y});
    // Dropping empty rects here keeps the later divisions by the rect's height, and by its size
    // when fitting a picture, away from zero.
    if (max.x - min.x <= 0.0f || max.y - min.y <= 0.0f) return;
    if (image.sprite.empty()) {
        AddPanel(image, item, color, min, max, frame);
    } else {
        AddPicture(image, item, color, min, max, frame);
    }
}

void UiGather::TurnWithNode(const Image& image, const Item& item, std::size_t firstVertex, UiFrame& frame) const {
    // The turn about z is read off where the node's x axis points.
    const glm::vec3 x = image.GetTransform()->GetLocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(x.y, x.x);
    // Most images are not turned, and one that added no quads has nothing to turn.
    if (std::abs(angle) < 1e-5f || firstVertex == frame.vertices.size()) return;
    const UIRect rect = static_cast<const RectTransform*>(image.GetTransform())->RectAt(item.placement);
    const glm::vec2 center = _toPixels(rect.Center());
    // Counter-clockwise on the canvas (y up) is clockwise in pixels (y down).
    const float c = std::cos(angle), s = std::sin(angle);
    // Moves the finished corners only, so cuts made by a fill turn along with the image, and the
    // local coordinates still describe the unturned shape. For a quarter turn, c is 0 and s is 1:
    // a corner 10 pixels right of the centre ends up 10 pixels above it.
    for (std::size_t i = firstVertex; i < frame.vertices.size(); ++i) {
        const glm::vec2 d = frame.vertices[i].position - center;
        frame.vertices[i].position = center + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    }
}

void UiGather::AddCameraView(const CameraView& view, const Item& item, UiFrame& frame) {
    const Camera* camera = view.camera.Get();
    // A view without a running camera leaves no slot at all, not an empty one.
    if (camera == nullptr || !camera->IsActiveAndEnabled() || item.alpha <= INVISIBLE) return;
    const UIRect rect = static_cast<const RectTransform*>(view.GetTransform())->RectAt(item.placement);
    const glm::vec2 min = _toPixels({rect.min.x, rect.max.y});
    const glm::vec2 max = _toPixels({rect.max.x, rect.min.y});
    if (max.x - min.x < 1.0f || max.y - min.y < 1.0f) return;
    std::uint8_t color[4];
    ToBytes({1.0f, 1.0f, 1.0f, std::min(item.alpha, 1.0f)}, color);
    // The slot and its camera are added side by side, after the last early return, so that their
    // indices stay equal.
    frame.AddCamera(min, max, color);
    _cameras.push_back(camera);
}

// Draws an image without a sprite as a rounded rectangle, its shadow first so that it lies
// beneath. The shape goes along as half size, radius and outline width, and the quad only has to
// be large enough to hold it.
void UiGather::AddPanel(const Image& image, const Item& item, const Color& color, glm::vec2 min, glm::vec2 max,
                        UiFrame& frame) {
    // Lengths of the image's node scale with it, and with the canvas.
    const float unit = _toPixels.scale * std::min(std::abs(item.placement.scale.x), std::abs(item.placement.scale.y));
    const glm::vec2 half = (max - min) * 0.5f;
    const glm::vec2 center = (min + max) * 0.5f;
    // More than half the shorter side would make the corners overlap. With a canvas scale of 2 and
    // a node scale of 1 by 0.5, `unit` is 1; a radius of 8 on a panel of 100 by 12 pixels is then
    // cut to 6.
    const float radius = std::clamp(image.cornerRadius * unit, 0.0f, std::min(half.x, half.y));

    if (image.shadowSoftness > 0.0f && image.shadowColor.a * color.a > INVISIBLE) {
        const float soft = image.shadowSoftness * unit;
        // The offset is given with y up, so its y is turned round for pixels.
        const glm::vec2 offset = glm::vec2(image.shadowOffset.x, -image.shadowOffset.y) * unit;
        QuadLook shadow;
        shadow.color = WithAlpha(image.shadowColor, color.a);
        shadow.shape = {half, radius, 0.0f};
        shadow.softness = soft;
        // The quad grows by the softness on every side to hold the blur, while the shape in
        // `shadow` keeps the panel's own size.
        AddRect(frame, min + offset - soft, max + offset + soft, {}, {}, center + offset, shadow);
    }

    QuadLook look;
    look.color = color;
    if (image.outlineWidth > 0.0f) {
        const Color& o = image.outlineColor;
        // `color` already has the tint in it, but the outline brings its own colour and needs the
        // tint applied separately. Its alpha takes all fading from `color.a`.
        const Color tint = TintOf(image);
        look.color2 = {o.r * tint.r, o.g * tint.g, o.b * tint.b, o.a * color.a};
    }
    look.shape = {half, radius, std::max(image.outlineWidth, 0.0f) * unit};
    glm::vec2 clipMin, clipMax;
    // Measured on the panel's true rect and not on the quad grown below, so a half fill ends
    // exactly in the middle.
    ApplyFill(image, min, max, clipMin, clipMax, look);
    // A pixel more on every side leaves room for the smoothed edge.
    AddRect(frame, min - 1.0f, max + 1.0f, {}, {}, center, look, clipMin, clipMax);
}

void UiGather::AddPicture(const Image& image, const Item& item, const Color& color, glm::vec2 min, glm::vec2 max,
                          UiFrame& frame) {
    const UiAtlas::Picture* picture = _pictures.Find(image.sprite);
    if (picture == nullptr) {
        // `insert` reports success only for a new name, so a missing picture is logged once and
        // not on every frame.
        if (_missingSprites.insert(image.sprite).second) {
            Log::Warningf("UI: no picture '{}' in the UI atlas; the image on '{}' is not drawn", image.sprite,
                          image.GetGameObject()->GetName());
        }
        return;
    }
    if (image.preserveAspect) {
        // The picture at its own aspect, as large as fits, in the middle of the rect.
        const glm::vec2 size = max - min;
        const float aspect = static_cast<float>(picture->size.x) / static_cast<float>(picture->size.y);
        // A rect wider than the picture is filled in height, any other in width. A square picture
        // in a rect of 200 by 100 pixels becomes 100 by 100, with 50 pixels free on either side.
        const glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
        const glm::vec2 center = (min + max) * 0.5f;
        min = center - fitted * 0.5f;
        max = center + fitted * 0.5f;
    }
    const glm::vec2 center = (min + max) * 0.5f;
    // A mirrored node shows its picture mirrored.
    glm::vec2 uvMin = picture->uvMin, uvMax = picture->uvMax;
    // Exchanging the atlas coordinates mirrors the picture while the pixel rectangle keeps its min
    // at the top left.
    if (item.placement.scale.x < 0) std::swap(uvMin.x, uvMax.x);
    if (item.placement.scale.y < 0) std::swap(uvMin.y, uvMax.y);

    // Columns and rows of the nine slices, in pixels and atlas coordinates; a picture without
    // borders (or kept at its aspect) is one slice.
    float xs[4] = {min.x, min.x, max.x, max.x}, ys[4] = {min.y, min.y, max.y, max.y};
    // Without borders the outer columns and rows have no extent, so only the middle slice is left
    // to draw.
    float us[4] = {uvMin.x, uvMin.x, uvMax.x, uvMax.x}, vs[4] = {uvMin.y, uvMin.y, uvMax.y, uvMax.y};
    const UiAtlas::Borders& b = picture->borders;
    if (!b.IsZero() && !image.preserveAspect) {
        const float unit = _toPixels.scale * std::min(std::abs(item.placement.scale.x), std::abs(item.placement.scale.y)) /
                           picture->pixelsPerUnit;
        glm::vec4 border = glm::vec4(b.left, b.right, b.top, b.bottom) * unit;
        // Borders wider than the rect shrink, all alike, so that rounded ends stay round.
        const glm::vec2 size = max - min;
        // With borders of 30 pixels on the left and right and a rect 40 wide, `fit` is 40 / 60,
        // and both borders shrink to 20. The smallest of the ratios applies to all four sides.
        const float fit = std::min({1.0f, border.x + border.y > 0 ? size.x / (border.x + border.y) : 1.0f,
                                    border.z + border.w > 0 ? size.y / (border.z + border.w) : 1.0f});
        border *= fit;
        xs[1] = min.x + border.x;
        xs[2] = max.x - border.y;
        ys[1] = min.y + border.z;
        ys[2] = max.y - border.w;
        // Atlas coordinates per pixel of the picture. The cuts in the atlas use the borders' full
        // size, without `fit`, so a shrunken border still shows all of its art.
        const glm::vec2 du = (uvMax - uvMin) / glm::vec2(picture->size);
        us[1] = uvMin.x + du.x * static_cast<float>(b.left);
        us[2] = uvMax.x - du.x * static_cast<float>(b.right);
        vs[1] = uvMin.y + du.y * static_cast<float>(b.top);
        vs[2] = uvMax.y - du.y * static_cast<float>(b.bottom);
    }

    QuadLook look;
    look.mode = ModeType::Picture;
    look.color = color;
    glm::vec2 clipMin, clipMax;
    // Comes after the aspect has been fitted, so that the fill is measured on the picture as drawn
    // and not on the node's rect.
    ApplyFill(image, min, max, clipMin, clipMax, look);

    // Adds up to nine quads sharing one centre and one clip, so a fill runs across the slices as
    // if they were one picture. The offset moves the clip along too, which gives a shadow the same
    // fill as its picture.
    auto addSlices = [&](const QuadLook& slicesLook, glm::vec2 offset) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
                AddRect(frame, glm::vec2(xs[column], ys[row]) + offset, glm::vec2(xs[column + 1], ys[row + 1]) + offset,
                        {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, center + offset, slicesLook,
                        clipMin + offset, clipMax + offset);
            }
        }
    };
    if (image.shadowSoftness > 0.0f && image.shadowColor.a * color.a > INVISIBLE) {
        const float unit = _toPixels.scale * std::min(std::abs(item.placement.scale.x), std::abs(item.placement.scale.y));
        // Copied from the picture's look after the fill is applied, so a radial fill cuts the
        // shadow as well.
        QuadLook shadow = look;
        shadow.mode = ModeType::Silhouette;
        shadow.color = WithAlpha(image.shadowColor, color.a);
        shadow.softness = image.shadowSoftness * unit;
        addSlices(shadow, glm::vec2(image.shadowOffset.x, -image.shadowOffset.y) * unit);
    }
    addSlices(look, glm::vec2(0.0f));
}

// Hands out the label's layout from the cache and builds it again only when something it was made
// from differs. The position, scale and colour of the label are not among these: they are applied
// when the glyphs are added, so moving or fading a label needs no new layout.
const TextLayout& UiGather::LayoutOf(const Text& text, glm::vec2 boxMin, glm::vec2 boxMax) {
    CachedText& cached = _texts[&text];
    cached.used = true;
    const TextLayout::Settings settings = LabelLayout::SettingsOf(text, boxMin, boxMax, text.fontSize);
    const TextLayout::Settings& s = cached.settings;
    // The quads hold pages and coordinates of the glyph atlas, so a layout from another generation
    // of the atlas is not reused, even for the same text.
    const bool same = cached.atlasGeneration == _glyphs.Generation() && cached.text == text.GetText() &&
                      cached.requestedSize == text.fontSize && cached.bestFit == text.bestFit &&
                      cached.minFontSize == text.minFontSize && s.bold == settings.bold && s.face == settings.face &&
                      s.alignment == settings.alignment && s.verticalAlignment == settings.verticalAlignment &&
                      s.boxMin == settings.boxMin && s.boxMax == settings.boxMax && s.wrap == settings.wrap &&
                      s.lineSpacing == settings.lineSpacing && s.ellipsis == settings.ellipsis &&
                      cached.layout.LineCount() > 0;
    if (same) return cached.layout;
    cached.layout = LabelLayout::Build(text, boxMin, boxMax, _fonts, &_glyphs);
    cached.text = text.GetText();
    cached.settings = settings;
    cached.requestedSize = text.fontSize;
    cached.bestFit = text.bestFit;
    cached.minFontSize = text.minFontSize;
    // Read after the build, so that if building moves the atlas on to another generation, the new
    // one is remembered.
    cached.atlasGeneration = _glyphs.Generation();
    ++_layoutsBuilt;
    return cached.layout;
}

void UiGather::AddText(const Text& text, const Item& item, const Color& color, UiFrame& frame) {
    if (text.fontSize <= 0) return;
    // The text of the field being edited shows its caret, even while it is empty.
    const InputField* editing = InputField::Focused();
    // From here on `editing` is set only if this very label shows the focused field.
    if (editing != nullptr && editing->textComponent.Get() != &text) editing = nullptr;
    if (text.GetText().empty() && editing == nullptr) return;
    const RectTransform::Placement& placement = item.placement;
    // Scaled to nothing (a screen growing in from scale 0): nothing to see.
    if (placement.scale.x == 0.0f || placement.scale.y == 0.0f) return;
    const auto* rect = static_cast<const RectTransform*>(text.GetTransform());
    // The layout is made in the node's own units, its pivot at 0.
    const glm::vec2 boxMin = -rect->pivot * placement.size;
    const glm::vec2 boxMax = (glm::vec2(1.0f) - rect->pivot) * placement.size;
    const TextLayout& layout = LayoutOf(text, boxMin, boxMax);
    // The caret goes over the glyphs.
    if (!layout.Quads().empty()) AddGlyphs(text, layout, placement, color, frame);
    if (editing != nullptr) AddCaret(*editing, layout, placement, color, frame);
}

glm::vec2 UiGather::PixelOf(const RectTransform::Placement& placement, glm::vec2 local) const {
    // First from the node's units to the canvas by the node's scale and origin, then on to pixels.
    // CharacterAt undoes the first of these steps.
    return _toPixels(placement.origin + placement.scale * local);
}

void UiGather::AddGlyphs(const Text& text, const TextLayout& layout, const RectTransform::Placement& placement,
                         const Color& color, UiFrame& frame) {
    // Only rich text has runs with colours of their own; the exact type check spares plain labels
    // the cast.
    const auto* rich = typeid(text) == typeid(Text) ? nullptr : dynamic_cast<const RichText*>(&text);
    const float edge = GlyphAtlas::FieldValueOutside(0.0f);
    const float outline = std::clamp(text.outlineWidth, 0.0f, MAX_TEXT_OUTLINE);
    const float outlineEdge = outline > 0 ? GlyphAtlas::FieldValueOutside(outline) : 1.0f;
    const Color tint = TintOf(text);
    const Color outlineColor = {text.outlineColor.r * tint.r, text.outlineColor.g * tint.g, text.outlineColor.b * tint.b,
                                text.outlineColor.a * color.a};

    // What an input method is still composing shows lighter, underlined.
    std::size_t markedFirst = 0, markedEnd = 0;
    // The marked range is given in bytes, while the quads count characters. In a text that starts
    // with a two-byte letter, a mark at byte 2 with a length of 1 covers the character 1 up to,
    // but not including, 2. The start must not lie beyond the text, or `substr` throws.
    if (text.Marked().length > 0) {
        const std::string_view shown(text.GetText());
        markedFirst = Utf8::Length(shown.substr(0, text.Marked().start));
        markedEnd = markedFirst + Utf8::Length(shown.substr(text.Marked().start, text.Marked().length));
    }
    // Adds all glyphs of the label in one pass, either in the one colour `single` (the shadow) or
    // in the colours of the label and its runs.
    auto addGlyphs = [&](glm::vec2 offset, const Color* single, const Color& rim) {
        for (const TextLayout::Quad& quad : layout.Quads()) {
            QuadLook look;
            look.mode = ModeType::Glyph;
            if (single != nullptr) {
                look.color = *single;
            } else {
                // A run with a colour of its own keeps it, faded with the label.
                const bool own = rich != nullptr && quad.run < rich->Runs().size() && rich->Runs()[quad.run].color;
                look.color = own ? WithAlpha(quad.color, color.a) : color;
                // What an input method is still composing shows half way to white.
                if (quad.character >= markedFirst && quad.character < markedEnd) look.color = look.color.Lighter(0.5f);
            }
            look.color2 = rim;
            look.shape = {edge, outlineEdge, 0.0f, 0.0f};
            // The label's y points up, so its top is at max.y, whereas the top of a glyph in the
            // atlas is at uvMin.y; both lists go top left, top right, bottom left, bottom right.
            const glm::vec2 corners[4] = {{quad.min.x, quad.max.y}, quad.max, quad.min, {quad.max.x, quad.min.y}};
            const glm::vec2 uv[4] = {quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, {quad.uvMin.x, quad.uvMax.y}, quad.uvMax};
            glm::vec2 position[4], local[4];
            for (int i = 0; i < 4; ++i) {
                position[i] = PixelOf(placement, corners[i]) + offset;
                local[i] = glm::vec2(0.0f);
            }
            // The page goes along so that AddQuad can open a new batch where it changes.
            AddCorners(frame, position, uv, local, look, true, quad.page);
        }
    };
    const glm::vec2 shadowOffset = text.shadowOffset * _toPixels.scale * glm::abs(placement.scale);
    // The shadows of all glyphs go in before the first glyph, so none falls on a neighbouring
    // letter. Without an offset there is no shadow, as it would lie right behind the text.
    if (shadowOffset != glm::vec2(0.0f) && text.shadowColor.a * color.a > INVISIBLE) {
        const Color shadow = WithAlpha(text.shadowColor, color.a);
        addGlyphs({shadowOffset.x, -shadowOffset.y}, &shadow, shadow);
    }
    addGlyphs(glm::vec2(0.0f), nullptr, outline > 0 ? outlineColor : Color::Clear());
    if (markedEnd > markedFirst) AddUnderlines(layout.SpansOf(markedFirst, markedEnd), placement, color, frame);
}

void UiGather::AddUnderlines(const std::vector<TextLayout::Span>& spans, const RectTransform::Placement& placement,
                             const Color& color, UiFrame& frame) const {
    for (const TextLayout::Span& span : spans) {
        // Low in the line, under the letters.
        const float y = span.bottom + (span.top - span.bottom) * 0.14f;
        // On a mirrored node the left end may come out on the right, hence the min and max below.
        const glm::vec2 a = PixelOf(placement, {span.left, y}), b = PixelOf(placement, {span.right, y});
        // At least 1.5 pixels thick in all: at a canvas scale of 0.5 the half thickness would be
        // 0.5 and is raised to 0.75.
        const float half = std::max(UNDERLINE_WIDTH * _toPixels.scale * 0.5f, 0.75f);
        AddBar(frame, {std::min(a.x, b.x), a.y - half}, {std::max(a.x, b.x), a.y + half}, color);
    }
}

void UiGather::AddCaret(const InputField& field, const TextLayout& layout, const RectTransform::Placement& placement,
                        const Color& color, UiFrame& frame) const {
    // On for the first half of every blink, in real time (it blinks while the game stands still).
    if (std::fmod(Time::UnscaledTime(), CARET_BLINK_SECONDS) >= CARET_BLINK_SECONDS * 0.5f) return;
    const std::string shown = field.DisplayText();
    // The caret is a byte offset into the shown text, and the layout wants a count of characters.
    const TextLayout::Caret caret = layout.CaretAt(Utf8::Length(std::string_view(shown).substr(0, field.DisplayCaret())));
    // A thin bar over the middle of the line.
    const float inset = (caret.top - caret.bottom) * 0.1f;
    const glm::vec2 top = PixelOf(placement, {caret.x, caret.top - inset});
    const glm::vec2 bottom = PixelOf(placement, {caret.x, caret.bottom + inset});
    const float half = std::max(CARET_WIDTH * _toPixels.scale * 0.5f, 1.0f);
    AddBar(frame, {top.x - half, std::min(top.y, bottom.y)}, {top.x + half, std::max(top.y, bottom.y)}, color);
}

// Finds the character under a point on the canvas, or -1 if the label has no rect or is scaled to
// nothing. It works out the placement itself and leaves the cached layouts alone, so it does not
// depend on a gather having run.
int UiGather::CharacterAt(const RichText& label, const glm::vec2& canvasPoint) {
    const RectTransform* rect = label.Rect();
    if (rect == nullptr) return -1;
    const RectTransform::Placement placement = rect->ComputePlacement();
    if (placement.scale.x == 0.0f || placement.scale.y == 0.0f) return -1;
    const glm::vec2 boxMin = -rect->pivot * placement.size;
    const glm::vec2 boxMax = (glm::vec2(1.0f) - rect->pivot) * placement.size;
    // The layout the label is drawn with, but for the glyph quads a hit test does not need.
    const TextLayout layout = LabelLayout::Build(label, boxMin, boxMax, _fonts, nullptr);
    // Takes the point back into the label's own units. With an origin of 100 and a scale of 2, a
    // point at 150 lies at 25; the check for a zero scale above keeps this division valid.
    return layout.CharacterAt((canvasPoint - placement.origin) / placement.scale);
}

}  // namespace engine
