// Draws the game's icon: a sky-blue tile with a cluster of raised bubbles, some of them already
// taken in a player's colour. The same list of shapes is rasterised into PNGs (anti-aliased
// with signed distances, at each size on its own rather than scaled down) and written as SVG.
//
//   fidgo-icon OUTPUT_DIR NAME      writes NAME-64.png, NAME-128.png, NAME-256.png and NAME.svg

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r, g, b, a = 1.0f;
};

Colour Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

std::string SvgColour(const Colour& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// A filled shape in the unit square, y down. Ellipses with equal radii are circles; a rounded
// rectangle spans x0..x1, y0..y1. A shape with a second colour fades to it from top to bottom.
struct Shape {
    enum class KindType { Ellipse, RoundedRect };
    KindType kind;
    float x0, y0, x1, y1;  // ellipse: centre x0, y0 and radii x1, y1
    float radius;          // rounded rectangle's corners
    Colour top;
    Colour bottom;

    // Distance to the edge in unit lengths, negative inside.
    float Distance(float x, float y) const {
        if (kind == KindType::Ellipse) {
            const float dx = (x - x0) / x1, dy = (y - y0) / y1;
            return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(x1, y1);
        }
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    }
    float Top() const { return kind == KindType::Ellipse ? y0 - y1 : y0; }
    float Bottom() const { return kind == KindType::Ellipse ? y0 + y1 : y1; }
    Colour ColourAt(float y) const {
        const float t = std::clamp((y - Top()) / (Bottom() - Top()), 0.0f, 1.0f);
        return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                top.a + (bottom.a - top.a) * t};
    }
};

Shape Ellipse(float cx, float cy, float rx, float ry, Colour colour) {
    return {Shape::KindType::Ellipse, cx, cy, rx, ry, 0, colour, colour};
}

Colour Darker(Colour c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

std::vector<Shape> IconShapes() {
    std::vector<Shape> shapes;
    shapes.push_back({Shape::KindType::RoundedRect, 0.04f, 0.04f, 0.96f, 0.96f, 0.2f, Hex(0x9FD3FF), Hex(0x3B7FE0)});
    struct Bubble {
        float x, y;
        unsigned colour;
    };
    // A hexagonal cluster, back row first so the front rows overlap it.
    const Bubble bubbles[] = {
        {0.35f, 0.31f, 0xF4F7FB}, {0.65f, 0.31f, 0xF6C33B}, {0.20f, 0.515f, 0xF4F7FB}, {0.50f, 0.515f, 0xF43481},
        {0.80f, 0.515f, 0xF4F7FB}, {0.35f, 0.72f, 0x34C77B}, {0.65f, 0.72f, 0xF4F7FB},
    };
    constexpr float R = 0.145f;
    for (const Bubble& b : bubbles) {
        const Colour body = Hex(b.colour);
        // A soft shadow under each dome, the dome darkening towards its foot, a highlight.
        shapes.push_back(Ellipse(b.x, b.y + 0.03f, R, R * 0.96f, Hex(0x1F4F99, 0.35f)));
        Shape dome = Ellipse(b.x, b.y, R, R, body);
        dome.bottom = Darker(body, 0.82f);
        shapes.push_back(dome);
        shapes.push_back(Ellipse(b.x - 0.047f, b.y - 0.056f, 0.052f, 0.035f, Hex(0xFFFFFF, 0.75f)));
    }
    return shapes;
}

// Straight-alpha "over" of each shape, with the edge blended over one pixel.
std::vector<unsigned char> Rasterise(const std::vector<Shape>& shapes, int size) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(size);
            const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(size);
            float r = 0, g = 0, b = 0, a = 0;
            for (const Shape& shape : shapes) {
                const float coverage = std::clamp(0.5f - shape.Distance(x, y) * static_cast<float>(size), 0.0f, 1.0f);
                if (coverage <= 0) continue;
                const Colour c = shape.ColourAt(y);
                const float sa = c.a * coverage;
                const float outA = sa + a * (1 - sa);
                if (outA <= 0) continue;
                r = (c.r * sa + r * a * (1 - sa)) / outA;
                g = (c.g * sa + g * a * (1 - sa)) / outA;
                b = (c.b * sa + b * a * (1 - sa)) / outA;
                a = outA;
            }
            unsigned char* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            out[0] = static_cast<unsigned char>(std::lround(r * 255));
            out[1] = static_cast<unsigned char>(std::lround(g * 255));
            out[2] = static_cast<unsigned char>(std::lround(b * 255));
            out[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    }
    return rgba;
}

std::string Svg(const std::vector<Shape>& shapes) {
    constexpr float S = 256.0f;
    std::string defs, body;
    int gradients = 0;
    for (const Shape& shape : shapes) {
        std::string fill = SvgColour(shape.top);
        if (SvgColour(shape.top) != SvgColour(shape.bottom)) {
            const std::string id = "g" + std::to_string(++gradients);
            defs += "<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
                    SvgColour(shape.top) + "\"/><stop offset=\"1\" stop-color=\"" + SvgColour(shape.bottom) +
                    "\"/></linearGradient>";
            fill = "url(#" + id + ")";
        }
        char geometry[200];
        if (shape.kind == Shape::KindType::Ellipse) {
            std::snprintf(geometry, sizeof geometry, "<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\"", shape.x0 * S,
                          shape.y0 * S, shape.x1 * S, shape.y1 * S);
        } else {
            std::snprintf(geometry, sizeof geometry, "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\"",
                          shape.x0 * S, shape.y0 * S, (shape.x1 - shape.x0) * S, (shape.y1 - shape.y0) * S, shape.radius * S);
        }
        char opacity[40] = "";
        if (shape.top.a < 1) std::snprintf(opacity, sizeof opacity, " fill-opacity=\"%.2f\"", shape.top.a);
        body += std::string(geometry) + " fill=\"" + fill + "\"" + opacity + "/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n<defs>" +
           defs + "</defs>\n" + body + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR NAME\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::vector<Shape> shapes = IconShapes();
    for (const int size : {64, 128, 256}) {
        const std::vector<unsigned char> rgba = Rasterise(shapes, size);
        const std::string file = (folder / (name + "-" + std::to_string(size) + ".png")).string();
        if (stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4) == 0) {
            std::fprintf(stderr, "%s: cannot write\n", file.c_str());
            return 1;
        }
    }
    std::ofstream svg(folder / (name + ".svg"));
    svg << Svg(shapes);
    if (!svg) {
        std::fprintf(stderr, "%s.svg: cannot write\n", name.c_str());
        return 1;
    }
    return 0;
}
