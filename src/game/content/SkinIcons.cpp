/*
 * Paints flat pictures of the skins, and one locked picture, from filled shapes on a square of 100
 * design units in which y grows downwards. A skin picture is built from back to front: wings if
 * the skin has them, then the bean with its shadow and eyes, then the accessory, so the order of
 * calls decides what covers what. The locked picture uses the same body outline in muted colours
 * and lays a padlock over it. Nothing is kept between calls, as the painter carries the result.
 */
#include "game/content/SkinIcons.h"

#include "engine/render/ui/UiPainter.h"
#include "engine/render/ui/UiShape.h"
#include "game/content/UiPalette.h"

namespace fidgo {
namespace {

using engine::Color;
using engine::UiPainter;
using engine::UiShape;
using Paint = engine::UiPainter::Paint;
using glm::vec2;

constexpr float SIZE = 100.0f;
constexpr float RIM = 3.0f;
const Color BODY = Rgb(0x2F80ED), BODY_LIGHT = Rgb(0x7DB6FF), BODY_RIM = Rgb(0x1B4F9C);
const Color GOLD = Rgb(0xFAC733), DARK = Rgb(0x262633), WHITE = Rgb(0xF7F7F7), PINK = Rgb(0xFA99B3),
            RED = Rgb(0xD93333), GREEN = Rgb(0x59CC66);

// A shape in `color`, lit from the top, with a darker rim around it.
void Part(UiPainter& p, const UiShape& shape, const Color& color) {
    // The grown shape goes down first, so the second fill leaves a 3 unit band of the darker
    // colour showing around the edge.
    p.Fill(shape.Grow(RIM), color.Darker(0.45f));
    p.Fill(shape, Paint::Linear({0, shape.BoundsMin().y}, color.Lighter(0.45f), {0, shape.BoundsMax().y}, color));
}

// The box is 46 wide and its corner radius is 23, half of that, so the top and bottom are full
// half circles. Both pictures take their outline from here, which keeps an owned and a locked skin
// the same size.
UiShape Body() { return UiShape::Box({27, 33}, {73, 93}, 23); }

// Reflects the left half about the middle of the design square: a point at x 29 lands at 100 - 29
// = 71. Callers give the left shape alone and get both as one shape, so one call fills the pair.
UiShape Mirrored(const std::vector<vec2>& left) {
    std::vector<vec2> right;
    for (const vec2& point : left) right.push_back({SIZE - point.x, point.y});
    return UiShape::Polygon(left).Union(UiShape::Polygon(right));
}

void Bean(UiPainter& p) {
    const UiShape body = Body();
    p.Fill(UiShape::Ellipse({50, 95}, {26, 4}), Color(0, 0, 0, 0.18f), 3.0f);
    p.Fill(body.Grow(RIM), BODY_RIM);
    p.Fill(body, Paint::Linear({0, 33}, BODY_LIGHT, {0, 93}, BODY));
    p.FillInside(UiShape::Ellipse({41, 44}, {9, 5}).Rotate(-25, {41, 44}), Color(1, 1, 1, 0.45f), 2.0f);
    // Both pupils are shifted the same way from the centre of their eye, 1 to the right and 1.5
    // down, so the two eyes look in one direction.
    for (float x : {42.0f, 58.0f}) {
        p.Fill(UiShape::Ellipse({x, 56}, {5.5f, 7}), WHITE);
        p.Fill(UiShape::Circle({x + 1, 57.5f}, 3.2f), DARK);
    }
}

void Accessory(UiPainter& p, int index) {
    switch (index) {
        case 0:  // a sprout
            Part(p, UiShape::Box({48.5f, 14}, {51.5f, 34}, 1.5f), GREEN.Darker(0.2f));
            Part(p, UiShape::Ellipse({42, 15}, {8, 4}).Rotate(-30, {42, 15}).Union(UiShape::Ellipse({58, 15}, {8, 4}).Rotate(30, {58, 15})),
                 GREEN);
            break;
        case 1:  // cat ears
            // The ears reach down to y 44 while the body starts at 33. They share the body's base
            // colour and are painted over it, so they seem to grow out of the head.
            Part(p, Mirrored({{29, 44}, {30, 14}, {48, 34}}), BODY);
            p.Fill(Mirrored({{32, 38}, {33, 21}, {43, 33}}), PINK);
            break;
        case 2:  // bunny ears
            Part(p, UiShape::Capsule({41, 38}, {36, 10}, 6.5f).Union(UiShape::Capsule({59, 38}, {64, 10}, 6.5f)), WHITE);
            p.Fill(UiShape::Capsule({40.5f, 34}, {36.5f, 13}, 2.8f).Union(UiShape::Capsule({59.5f, 34}, {63.5f, 13}, 2.8f)), PINK);
            break;
        case 3:  // a top hat
            Part(p, UiShape::Box({35, 5}, {65, 31}, 3).Union(UiShape::Box({25, 29}, {75, 35}, 3)), DARK);
            p.Fill(UiShape::Box({35, 22}, {65, 27}), RED);
            break;
        case 4:  // a crown
            Part(p, UiShape::Polygon({{30, 36}, {29, 14}, {40, 25}, {50, 9}, {60, 25}, {71, 14}, {70, 36}}), GOLD);
            p.Fill(UiShape::Circle({50, 29}, 3.2f), RED);
            break;
        case 5:  // little horns
            Part(p, Mirrored({{31, 40}, {24, 13}, {44, 33}}), RED);
            break;
        case 6:  // antennae
            Part(p, UiShape::Capsule({43, 34}, {37, 15}, 1.8f).Union(UiShape::Capsule({57, 34}, {63, 15}, 1.8f)), DARK);
            Part(p, UiShape::Circle({37, 13}, 5.5f).Union(UiShape::Circle({63, 13}, 5.5f)), GREEN);
            break;
        case 7:  // a chef's hat
            Part(p, UiShape::Union({UiShape::Box({35, 20}, {65, 36}, 3), UiShape::Circle({39, 17}, 10), UiShape::Circle({50, 12}, 12),
                                    UiShape::Circle({61, 17}, 10)}),
                 WHITE);
            break;
        case 8:  // a halo (the wings are behind the body)
            Part(p, UiShape::Ellipse({50, 17}, {17, 5.5f}).Outline(3.5f), GOLD);
            break;
        // An index without an accessory leaves the plain bean.
        default: break;
    }
}

}  // namespace

void SkinIcons::Skin(UiPainter& p, int index) {
    p.SetDesignSize(SIZE);
    // The wings must be painted before the bean: they reach in past the body's left and right
    // edges at 27 and 73, and the body has to cover their inner ends.
    if (index == 8) Part(p, UiShape::Ellipse({20, 58}, {10, 17}).Rotate(-20, {20, 58}).Union(
                             UiShape::Ellipse({80, 58}, {10, 17}).Rotate(20, {80, 58})),
                         WHITE);
    Bean(p);
    Accessory(p, index);
}

void SkinIcons::Locked(UiPainter& p) {
    p.SetDesignSize(SIZE);
    const UiShape body = Body();
    p.Fill(UiShape::Ellipse({50, 95}, {26, 4}), Color(0, 0, 0, 0.15f), 3.0f);
    p.Fill(body.Grow(RIM), Rgb(0x8C88B8));
    p.Fill(body, Paint::Linear({0, 33}, Rgb(0xC9C6E6), {0, 93}, Rgb(0xA9A5D0)));
    // The lock, over the bean's middle.
    const UiShape shackle = UiShape::Circle({50, 55}, 11).Outline(5).Intersect(UiShape::Box({0, 0}, {SIZE, 56}))
                                .Union(UiShape::Box({39, 54}, {44, 62}))
                                .Union(UiShape::Box({56, 54}, {61, 62}));
    // The ring is cut off at y 56, the legs run from 54 to 62 and the case starts at 60. These
    // overlaps of two units make the union one piece, so growing it draws a rim around the whole
    // lock and not between its parts.
    const UiShape lock = shackle.Union(UiShape::Box({33, 60}, {67, 86}, 6));
    p.Fill(lock.Grow(RIM), UiPalette::INK);
    p.Fill(lock, Paint::Linear({0, 44}, Rgb(0xFFE27A), {0, 86}, Rgb(0xF2A900)));
    p.Fill(UiShape::Circle({50, 70}, 3.5f).Union(UiShape::Box({48.3f, 70}, {51.7f, 79}, 1)), UiPalette::INK);
}

}  // namespace fidgo
