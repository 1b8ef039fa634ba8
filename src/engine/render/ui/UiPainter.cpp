/*
 * Rasterises signed-distance shapes into a float buffer of premultiplied RGBA and converts that
 * buffer to bytes. Fill, Erase and FillInside differ only in the blend they hand to Apply, which
 * visits the pixels around the shape's box, turns distance into coverage and mixes the paint's
 * colour in. Painting takes effect at once, so the order of calls is the stacking order, and a new
 * design size affects only the shapes painted after it.
 */
#include "engine/render/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

Color Mix(const Color& a, const Color& b, float t) {
    // Clamping t makes both ramps hold their end colours beyond their ends.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

UiPainter::Paint UiPainter::Paint::Linear(glm::vec2 from, const Color& a, glm::vec2 to, const Color& b) {
    Paint paint;
    paint.kind = KindType::Linear;
    paint.a = a;
    paint.b = b;
    paint.from = from;
    paint.to = to;
    return paint;
}

UiPainter::Paint UiPainter::Paint::Radial(glm::vec2 center, float radius, const Color& inner, const Color& outer) {
    Paint paint;
    paint.kind = KindType::Radial;
    paint.a = inner;
    paint.b = outer;
    paint.from = center;
    // At divides by the radius, so it is kept above zero; a radius of 0 leaves `inner` only at the
    // very centre.
    paint.radius = std::max(radius, 1e-4f);
    return paint;
}

Color UiPainter::Paint::At(glm::vec2 point) const {
    switch (kind) {
        case KindType::Solid: return a;
        case KindType::Linear: {
            const glm::vec2 axis = to - from;
            const float length2 = glm::dot(axis, axis);
            // Projects the point onto the axis: from (0,0) to (10,0), the point (2.5,7) gives 25 /
            // 100 = 0.25. When both ends coincide there is no axis and colour a is used.
            return Mix(a, b, length2 > 0 ? glm::dot(point - from, axis) / length2 : 0.0f);
        }
        case KindType::Radial: return Mix(a, b, glm::length(point - from) / radius);
    }
    return a;
}

// Sizes below 1 become 1, and the scale and the buffer are worked out from the corrected size.
// With no design size one unit is one pixel; a 256-pixel picture 64 units wide has a scale of 4.
// The picture starts fully transparent.
UiPainter::UiPainter(int width, int height, float designSize)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _scale(designSize > 0 ? static_cast<float>(_width) / designSize : 1.0f),
      _pixels(static_cast<std::size_t>(_width) * _height, glm::vec4(0.0f)) {}

void UiPainter::SetDesignSize(float units) {
    // A width of zero or less is ignored, which keeps the scale positive; Apply divides by it.
    if (units > 0) _scale = static_cast<float>(_width) / units;
}

void UiPainter::Fill(const UiShape& shape, const Paint& paint, float featherPixels) {
    Apply(shape, paint, featherPixels, BlendType::Over);
}

void UiPainter::Erase(const UiShape& shape, float featherPixels) { Apply(shape, Paint(), featherPixels, BlendType::Erase); }

void UiPainter::FillInside(const UiShape& shape, const Paint& paint, float featherPixels) {
    Apply(shape, paint, featherPixels, BlendType::Atop);
}

void UiPainter::Apply(const UiShape& shape, const Paint& paint, float featherPixels, BlendType blend) {
    const float feather = std::max(featherPixels, 1.0f);
    // Pixels whose centres lie within half a feather outside the shape still get some of it.
    const float reach = feather * 0.5f + 1.0f;
    // The box is clipped to the picture, with x1 and y1 exclusive, so a shape wholly off the
    // picture runs no loop and every index below is in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.BoundsMin().x * _scale - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.BoundsMin().y * _scale - reach)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(shape.BoundsMax().x * _scale + reach)));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(shape.BoundsMax().y * _scale + reach)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Samples at the pixel's centre, converted to design units; the distance is then
            // scaled back to pixels, the feather's unit.
            const glm::vec2 point = (glm::vec2(x, y) + 0.5f) / _scale;
            const float distance = shape.DistanceAt(point) * _scale;
            // The ramp is centred on the edge: with a feather of 4, distances of -2, 0 and 2
            // pixels give coverages of 1, 0.5 and 0.
            const float coverage = std::clamp(0.5f - distance / feather, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            glm::vec4& dst = _pixels[static_cast<std::size_t>(y) * _width + x];
            if (blend == BlendType::Erase) {
                // Colour is premultiplied, so all four channels shrink together. The paint is not
                // consulted, which is why Erase can pass a default one.
                dst *= 1.0f - coverage;
                continue;
            }
            const Color c = paint.At(point);
            const float alpha = c.a * coverage;
            const glm::vec4 src(c.r * alpha, c.g * alpha, c.b * alpha, alpha);
            if (blend == BlendType::Over) {
                dst = src + dst * (1.0f - alpha);
            } else {
                // Atop: the colour changes, the coverage stays.
                const glm::vec3 rgb = glm::vec3(src) * dst.a + glm::vec3(dst) * (1.0f - alpha);
                // The source was weighted by the existing alpha, so a transparent pixel stays
                // empty, and an opaque paint on a pixel of alpha 0.5 leaves its colour at half
                // strength.
                dst = glm::vec4(rgb, dst.a);
            }
        }
    }
}

std::vector<std::uint8_t> UiPainter::ToBytes() const {
    std::vector<std::uint8_t> bytes(_pixels.size() * 4);
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        // Paint colours are not limited to 0..1 on the way in, so the range is enforced here,
        // before the casts to bytes.
        const glm::vec4 p = glm::clamp(_pixels[i], 0.0f, 1.0f);
        const float a = p.a;
        // Premultiplied colour never exceeds its alpha.
        bytes[4 * i + 0] = static_cast<std::uint8_t>(std::min(p.r, a) * 255.0f + 0.5f);
        bytes[4 * i + 1] = static_cast<std::uint8_t>(std::min(p.g, a) * 255.0f + 0.5f);
        bytes[4 * i + 2] = static_cast<std::uint8_t>(std::min(p.b, a) * 255.0f + 0.5f);
        // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
        bytes[4 * i + 3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
    }
    return bytes;
}

glm::vec4 UiPainter::PixelAt(int x, int y) const {
    // Outside the picture reads as transparent instead of indexing past the buffer.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::vec4(0.0f);
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

}  // namespace engine
