/*
 * Paints the basic shapes of the UI in code and hands them, together with the icon, cheer and skin
 * painters of other classes, to a UiAtlas. Each picture goes in as a name, a pixel size,
 * nine-slice borders and a paint function: the fixed ones come from a table, the numbered skins
 * from a loop. Painters that call SetDesignSize(100) draw on a square of 100 units whatever the
 * pixel size, while the others read Width() and Height() and work in pixels. The painters here use
 * only white, greys and black, so the hue comes from the image's tint.
 */
#include "game/content/UiPictures.h"

#include <functional>
#include <string>

#include "engine/render/ui/UiAtlas.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/render/ui/UiShape.h"
#include "game/content/SkinIcons.h"
#include "game/content/UiIcons.h"
#include "game/content/UiSprites.h"

namespace fidgo {
namespace {

using engine::Color;
using engine::UiAtlas;
using engine::UiPainter;
using engine::UiShape;
using Paint = engine::UiPainter::Paint;
using glm::vec2;

// One design unit covers 1.28 pixels in a picture of this size and 2.56 in one of CHEER_PIXELS, so
// the same painter works at either.
constexpr int ICON_PIXELS = 128;
constexpr int CHEER_PIXELS = 256;

Color Grey(float value, float alpha = 1.0f) { return {value, value, value, alpha}; }

// A button face as wide as tall plus a stretchable middle: the face on a darker lip at its
// bottom, pushed down onto the lip when pressed. Painted in pixels.
void PillFace(UiPainter& p, bool pressed) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    // Pressing takes 5% of the height from the lip and adds the same 5% above the face, so the
    // face moves without changing its height. At 160 pixels it spans 0 to 147.2 at rest and 8 to
    // 155.2 when pressed. A change to one of these shares needs the matching change in the other.
    const float lip = pressed ? h * 0.03f : h * 0.08f;
    const float r = h * 0.5f;
    p.Fill(UiShape::Box({0, 0}, {w, h}, r), Grey(0.66f));
    const float top = pressed ? h * 0.05f : 0.0f;
    // The radius is half the face's own height, not half the picture's, so its ends stay fully
    // round inside the lip.
    const UiShape face = UiShape::Box({0, top}, {w, h - lip}, (h - lip - top) * 0.5f);
    p.Fill(face, Paint::Linear({0, top}, Grey(pressed ? 0.90f : 0.97f), {0, h - lip}, Grey(pressed ? 0.80f : 0.86f)));
    // A soft gleam across the upper part.
    const float inset = h * 0.12f;
    // The gradient starts at the face's top, a little above the gleam itself, so the gleam opens
    // at an alpha of about 0.65 and not at the full 0.8.
    p.FillInside(UiShape::Box({inset, top + h * 0.07f}, {w - inset, top + h * 0.36f}, h * 0.15f),
                 Paint::Linear({0, top}, Color(1, 1, 1, 0.8f), {0, top + h * 0.36f}, Color(1, 1, 1, 0.05f)), 2.0f);
}

void ToggleTrack(UiPainter& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    // Subtracting a copy moved down by 8% of the height leaves only a sliver under the upper edge,
    // 8 pixels deep at a height of 100.
    const UiShape track = UiShape::Box({0, 0}, {w, h}, h * 0.5f);
    p.Fill(track, Grey(0.93f));
    // Hollowed: a shadow along the inside of its upper edge.
    p.FillInside(track.Subtract(track.Translate({0, h * 0.08f})), Grey(0.55f, 0.45f), 6.0f);
}

void ToggleKnob(UiPainter& p) {
    p.SetDesignSize(100);
    // The shadow is as large as the knob but sits 6 units lower: the knob ends at 90 and the
    // shadow at 96, before its soft edge. It has to be painted first, or it would cover the knob.
    p.Fill(UiShape::Circle({50, 54}, 42), Color(0, 0, 0, 0.28f), 10.0f);
    p.Fill(UiShape::Circle({50, 48}, 42), Paint::Linear({0, 8}, Grey(1.0f), {0, 90}, Grey(0.88f)));
    p.Fill(UiShape::Circle({50, 48}, 42).Outline(1.5f), Grey(0.78f, 0.6f));
}

void Bubble(UiPainter& p) {
    p.SetDesignSize(100);
    const UiShape body = UiShape::Circle({50, 50}, 46);
    // The bright point lies up and to the left of the disc's centre, about 14.4 units away. The
    // far rim is therefore 46 + 14.4 = 60.4 units from it, so a radius of 60 brings the darkest
    // grey almost exactly to that rim.
    p.Fill(body, Paint::Radial({42, 38}, 60, Grey(1.0f), Grey(0.70f)));
    p.Fill(body.Outline(3), Grey(0.62f, 0.5f));
    // Rotated about its own centre, the gleam tilts but stays where it is.
    p.Fill(UiShape::Ellipse({36, 30}, {15, 9}).Rotate(-35, {36, 30}), Color(1, 1, 1, 0.9f), 3.0f);
    p.Fill(UiShape::Circle({66, 72}, 5), Color(1, 1, 1, 0.55f), 2.0f);
}

void Glow(UiPainter& p) {
    p.SetDesignSize(100);
    // A wide soft halo and a brighter core, both fading to nothing before the edge.
    const vec2 c(50, 50);
    p.Fill(UiShape::Circle(c, 49), Paint::Radial(c, 49, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0)));
    p.Fill(UiShape::Circle(c, 28), Paint::Radial(c, 28, Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0)));
}

void Rays(UiPainter& p) {
    p.SetDesignSize(100);
    const vec2 c(50, 50);
    // A thin triangle with its tip at the centre and a base of 10 units on the top edge, about
    // 11.4 degrees wide.
    const UiShape ray = UiShape::Polygon({{50, 50}, {45, 0}, {55, 0}});
    UiShape rays = ray;
    // The unrotated ray is the first of 14, hence the start at 1. They stand 25.7 degrees apart,
    // which leaves gaps of about 14.3 degrees. Joined into one shape, they are filled once, so
    // their translucent paint does not build up where they meet.
    for (int i = 1; i < 14; ++i) rays = rays.Union(ray.Rotate(360.0f / 14.0f * static_cast<float>(i), c));
    p.Fill(rays, Paint::Radial(c, 50, Color(1, 1, 1, 0.95f), Color(1, 1, 1, 0.0f)), 1.5f);
}

void Gradient(UiPainter& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    // The box reaches one pixel past the picture on each side, which keeps its edges out of view,
    // while the fade itself runs exactly from 0 to the height.
    p.Fill(UiShape::Box({-1, -1}, {w + 1, h + 1}), Paint::Linear({0, 0}, Color(1, 1, 1, 1), {0, h}, Color(1, 1, 1, 0)));
}

void JoystickRing(UiPainter& p) {
    p.SetDesignSize(100);
    p.Fill(UiShape::Circle({50, 50}, 47), Color(1, 1, 1, 0.18f));
    p.Fill(UiShape::Circle({50, 50}, 46).Outline(4), Color(1, 1, 1, 0.85f));
    p.Fill(UiShape::Circle({50, 50}, 38).Outline(1.5f), Color(1, 1, 1, 0.35f));
}

void JoystickKnob(UiPainter& p) {
    p.SetDesignSize(100);
    p.Fill(UiShape::Circle({50, 54}, 42), Color(0, 0, 0, 0.25f), 8.0f);
    // The same off-centre light as on the bubble: the far rim is 42 + 14.4 = 56.4 units away, just
    // within the radius of 58.
    p.Fill(UiShape::Circle({50, 50}, 42), Paint::Radial({42, 38}, 58, Grey(1.0f), Grey(0.80f)));
    p.Fill(UiShape::Ellipse({38, 32}, {14, 8}).Rotate(-30, {38, 32}), Color(1, 1, 1, 0.8f), 3.0f);
}

void Confetti(UiPainter& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const UiShape paper = UiShape::Box({1, 1}, {w - 1, h - 1}, 3);
    p.Fill(paper, Grey(1.0f));
    // Folded across the middle: the lower half in shade.
    p.FillInside(UiShape::Box({0, h * 0.5f}, {w, h}), Grey(0.78f));
}

void Circle(UiPainter& p) {
    p.SetDesignSize(100);
    p.Fill(UiShape::Circle({50, 50}, 49), Grey(1.0f));
}

void Ring(UiPainter& p) {
    p.SetDesignSize(100);
    p.Fill(UiShape::Circle({50, 50}, 42).Outline(14), Grey(1.0f));
}

// One row of the table in Register. The std::function lets plain functions, static methods and
// lambdas that fix an argument stand side by side.
struct Entry {
    const char* name;
    glm::ivec2 size;
    UiAtlas::Borders borders;
    std::function<void(UiPainter&)> paint;
};

}  // namespace

bool UiPictures::Register() { return Register(UiAtlas::Shared()); }

bool UiPictures::Register(UiAtlas& atlas) {
    const glm::ivec2 icon(ICON_PIXELS), cheer(CHEER_PIXELS);
    // Button faces: round ends of half the height, a stretchable middle.
    const UiAtlas::Borders pill{80, 80, 79, 79};
    // The pill's round ends, each half of its 160 pixels of height, take 160 of its 200 pixels of
    // width and leave 40 to stretch. The track's ends, 50 each, leave 60 of 160. A change of size
    // needs new borders to match.
    const Entry entries[] = {
        {UiSprites::CIRCLE, icon, {}, Circle},
        {UiSprites::RING, icon, {}, Ring},
        {UiSprites::PILL, {200, 160}, pill, [](UiPainter& p) { PillFace(p, false); }},
        {UiSprites::PILL_PRESSED, {200, 160}, pill, [](UiPainter& p) { PillFace(p, true); }},
        {UiSprites::TOGGLE_TRACK, {160, 100}, {50, 50, 49, 49}, ToggleTrack},
        {UiSprites::TOGGLE_KNOB, icon, {}, ToggleKnob},
        {UiSprites::BUBBLE, icon, {}, Bubble},
        {UiSprites::GLOW, icon, {}, Glow},
        {UiSprites::RAYS, cheer, {}, Rays},
        {UiSprites::GRADIENT, {16, 128}, {}, Gradient},
        {UiSprites::JOYSTICK_RING, cheer, {}, JoystickRing},
        {UiSprites::JOYSTICK_KNOB, icon, {}, JoystickKnob},
        {UiSprites::CONFETTI, {24, 36}, {}, Confetti},
        {UiSprites::ICON_COIN, icon, {}, UiIcons::Coin},
        {UiSprites::ICON_GEAR, icon, {}, UiIcons::Gear},
        {UiSprites::ICON_NOTE, icon, {}, UiIcons::Note},
        {UiSprites::ICON_SPEAKER, icon, {}, UiIcons::Speaker},
        {UiSprites::ICON_VIBRATION, icon, {}, UiIcons::Vibration},
        {UiSprites::ICON_PATTERNS, icon, {}, UiIcons::Patterns},
        {UiSprites::ICON_VIDEO, icon, {}, UiIcons::Video},
        {UiSprites::ICON_LOCK, icon, {}, UiIcons::Lock},
        {UiSprites::ICON_TROPHY, icon, {}, UiIcons::Trophy},
        {UiSprites::ICON_CLOSE, icon, {}, UiIcons::Close},
        {UiSprites::ICON_PLAY, icon, {}, UiIcons::Play},
        {UiSprites::ICON_SHOP, icon, {}, UiIcons::Shop},
        {UiSprites::ICON_CLOCK, icon, {}, UiIcons::Clock},
        {UiSprites::ICON_HEART, icon, {}, UiIcons::Heart},
        {UiSprites::ICON_CHECK, icon, {}, UiIcons::Check},
        {UiSprites::ICON_PENCIL, icon, {}, UiIcons::Pencil},
        {UiSprites::ICON_EXIT, icon, {}, UiIcons::Exit},
        {UiSprites::CHEER_1, cheer, {}, UiIcons::StarBurst},
        {UiSprites::CHEER_2, cheer, {}, UiIcons::ThumbsUp},
        {UiSprites::CHEER_3, cheer, {}, UiIcons::Crown},
        {UiSprites::SKIN_LOCKED, icon, {}, SkinIcons::Locked},
    };
    bool ok = true;
    // Add stands before "&& ok" so that it runs for every entry: the other way round, the first
    // failure would keep the remaining pictures off the atlas.
    for (const Entry& entry : entries) ok = atlas.Add(entry.name, entry.size, entry.borders, entry.paint) && ok;
    for (int i = 0; i < SkinIcons::COUNT; ++i) {
        // Names count from 1 and painters from 0: index 0 becomes "skin_1".
        const std::string name = UiSprites::SKIN_PREFIX + std::to_string(i + 1);
        // The index is captured by value because the painter may run long after this loop has
        // ended.
        ok = atlas.Add(name, icon, {}, [i](UiPainter& p) { SkinIcons::Skin(p, i); }) && ok;
    }
    return ok;
}

}  // namespace fidgo
