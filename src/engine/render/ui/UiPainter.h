#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/ui/UiShape.h"

namespace engine {

// Paints a picture of the UI atlas with anti-aliased shapes. Shapes are given in design units
// (the picture is `designSize` units wide; x right, y down from the top-left corner), and every
// edge is smoothed over one pixel of the picture, or over a feather of more pixels for soft
// shapes such as glows. Pixels are kept as premultiplied RGBA.
class UiPainter {
public:
    // How a fill is coloured at each point: one colour, a linear ramp between two points, or a
    // radial ramp from a centre (a colour) to a radius (b colour). Colours are not premultiplied.
    struct Paint {
        enum class KindType { Solid, Linear, Radial };
        KindType kind = KindType::Solid;
        Color a = Color::White();
        Color b = Color::White();
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        float radius = 1.0f;

        Paint() = default;
        Paint(const Color& color) : a(color), b(color) {}  // NOLINT: a colour is a solid paint
        static Paint Linear(glm::vec2 from, const Color& a, glm::vec2 to, const Color& b);
        static Paint Radial(glm::vec2 center, float radius, const Color& inner, const Color& outer);
        Color At(glm::vec2 point) const;
    };

    UiPainter(int width, int height, float designSize = 0.0f);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Makes the picture `units` design units wide (its height in proportion).
    void SetDesignSize(float units);
    // Picture pixels per design unit.
    float Scale() const { return _scale; }
    // The design units of the picture's width and height.
    glm::vec2 DesignSize() const { return glm::vec2(_width, _height) / _scale; }

    // Paints the shape over what is there.
    void Fill(const UiShape& shape, const Paint& paint, float featherPixels = 1.0f);
    // Takes the shape out of what is there (holes, cut-outs).
    void Erase(const UiShape& shape, float featherPixels = 1.0f);
    // Paints only where something is already painted, keeping its coverage (shading inside a
    // shape: highlights, bands).
    void FillInside(const UiShape& shape, const Paint& paint, float featherPixels = 1.0f);

    // Premultiplied RGBA bytes, rows from the top.
    std::vector<std::uint8_t> ToBytes() const;
    // A pixel as premultiplied floats, x from the left and y from the top.
    glm::vec4 PixelAt(int x, int y) const;

private:
    enum class BlendType { Over, Erase, Atop };
    void Apply(const UiShape& shape, const Paint& paint, float featherPixels, BlendType blend);

    int _width;
    int _height;
    float _scale;
    std::vector<glm::vec4> _pixels;
};

}  // namespace engine
