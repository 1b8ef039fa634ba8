/*
 * Draws the game's icons from geometric shapes. Each function works in a square of 100 by 100
 * units with y growing downward, joins and cuts simple shapes, and paints the result with the
 * painter it is given. The plain icons end in WhiteIcon, which gives them one white look with a
 * soft shade; the coloured ones set the design size themselves and paint in layers, so the order
 * of their fills decides what covers what. No state is kept between icons.
 */
#include "game/content/UiIcons.h"

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/render/ui/UiPainter.h"
#include "engine/render/ui/UiShape.h"

namespace fidgo {
namespace {

using engine::Color;
using engine::UiPainter;
using engine::UiShape;
using Paint = engine::UiPainter::Paint;
using glm::vec2;

// The side of the design square. The coordinates below are written for 100, so changing this value
// alone would not scale the icons.
constexpr float SIZE = 100.0f;
constexpr Color WHITE = Color::White();
// The shade a white picture takes toward its bottom.
constexpr Color SHADE{0.82f, 0.82f, 0.82f, 1.0f};

// A white icon: the shape, shaded softly from its middle to its bottom.
void WhiteIcon(UiPainter& p, const UiShape& shape) {
    // Set before the first fill, because all coordinates that follow are in these units.
    p.SetDesignSize(SIZE);
    p.Fill(shape, WHITE);
    // The box covers the whole square, so this must follow the white fill: FillInside keeps the
    // shade to what is painted already. The gradient starts as the same grey with alpha 0, so only
    // its strength changes between y 45 and 98.
    p.FillInside(UiShape::Box({0, 0}, {SIZE, SIZE}), Paint::Linear({0, 45}, Color(SHADE.r, SHADE.g, SHADE.b, 0.0f), {0, 98}, SHADE));
}

// A ring's part on one side of a vertical line (sound waves and the like): right of `x` when
// `right`, else left of it.
UiShape Arc(vec2 center, float radius, float width, float x, bool right) {
    // The box stands in for a half plane: it reaches 100 units past the design square, so only the
    // edge at `x` cuts the ring.
    const UiShape side = right ? UiShape::Box({x, -SIZE}, {2 * SIZE, 2 * SIZE}) : UiShape::Box({-SIZE, -SIZE}, {x, 2 * SIZE});
    return UiShape::Circle(center, radius).Outline(width).Intersect(side);
}

// A coloured shape with a darker rim `rim` wide around it and a lighter top.
void Outlined(UiPainter& p, const UiShape& shape, const Color& fill, const Color& light, const Color& rim, float rimWidth) {
    // The grown shape goes down first and the true shape covers its middle, leaving a rim of
    // `rimWidth` outside the shape. Leave that much room at the edges of the square.
    p.Fill(shape.Grow(rimWidth), rim);
    // The gradient runs over the shape's own bounds, so the light colour sits at its top wherever
    // the shape lies.
    const vec2 top = shape.BoundsMin(), bottom = shape.BoundsMax();
    p.Fill(shape, Paint::Linear({0, top.y}, light, {0, bottom.y}, fill));
}

}  // namespace

// Painted from the outside in, each disc covering the middle of the one before: radius 45 under
// radius 39 leaves a rim 6 wide.
void UiIcons::Coin(UiPainter& p) {
    p.SetDesignSize(SIZE);
    const vec2 c(50, 50);
    const Color rim{0.80f, 0.47f, 0.05f, 1}, gold{1.0f, 0.76f, 0.14f, 1}, light{1.0f, 0.90f, 0.45f, 1};
    p.Fill(UiShape::Circle(c, 45), rim);
    p.Fill(UiShape::Circle(c, 39), Paint::Linear({0, 12}, light, {0, 88}, gold));
    p.Fill(UiShape::Circle(c, 31).Outline(3), Color(0.88f, 0.56f, 0.08f, 0.8f));
    // A darker star, slightly larger and one unit lower than the next, stays visible around it as
    // an edge and makes it look raised.
    p.Fill(UiShape::Star(c + vec2(0, 2), 20, 9, 5).Grow(1.5f), Color(0.86f, 0.52f, 0.06f, 1));
    p.Fill(UiShape::Star(c + vec2(0, 1), 19, 8.5f, 5).Grow(1.0f), Paint::Linear({0, 30}, Color(1, 0.97f, 0.72f, 1), {0, 70}, light));
    // A soft crescent of light along the upper left of the face.
    const UiShape face = UiShape::Circle(c, 39);
    // Taking away the same disc moved 3.5 right and 4.5 down leaves a sliver on the upper left
    // alone.
    p.FillInside(face.Subtract(UiShape::Circle(c + vec2(3.5f, 4.5f), 39)), Color(1, 1, 1, 0.65f), 3.0f);
}

// Eight copies of one tooth, 45 degrees apart. The tooth reaches down to y 30 while the disc
// begins at 50 - 31 = 19, so they overlap and no gap shows at the tooth's foot.
void UiIcons::Gear(UiPainter& p) {
    UiShape gear = UiShape::Circle({50, 50}, 31);
    for (int i = 0; i < 8; ++i) {
        gear = gear.Union(UiShape::Box({43, 8}, {57, 30}, 3).Rotate(45.0f * static_cast<float>(i), {50, 50}));
    }
    WhiteIcon(p, gear.Subtract(UiShape::Circle({50, 50}, 13)));
}

// The stems end at the height of the heads' centres and begin inside the slanted beam, so the
// parts join without gaps. Moving the beam means moving the stem tops too.
void UiIcons::Note(UiPainter& p) {
    const UiShape left = UiShape::Ellipse({31, 76}, {13, 10}).Rotate(-20, {31, 76});
    const UiShape right = UiShape::Ellipse({71, 68}, {13, 10}).Rotate(-20, {71, 68});
    const UiShape stems = UiShape::Box({39, 22}, {46, 76}).Union(UiShape::Box({79, 14}, {86, 68}));
    const UiShape beam = UiShape::Polygon({{39, 20}, {86, 8}, {86, 24}, {39, 36}});
    WhiteIcon(p, UiShape::Union({left, right, stems, beam}));
}

// Both waves are centred on the cone's mouth at x 56. They are cut at 62 and 64, while the grown
// cone ends at 58, which keeps a gap between them.
void UiIcons::Speaker(UiPainter& p) {
    const UiShape box = UiShape::Box({12, 36}, {34, 64}, 4);
    const UiShape cone = UiShape::Polygon({{30, 36}, {56, 14}, {56, 86}, {30, 64}}).Grow(2);
    const UiShape waves = Arc({56, 50}, 19, 7, 62, true).Union(Arc({56, 50}, 33, 7, 64, true));
    WhiteIcon(p, UiShape::Union({box, cone, waves}));
}

// The screen is cut out of the phone's body, so the background shows through it.
void UiIcons::Vibration(UiPainter& p) {
    const UiShape phone = UiShape::Box({32, 12}, {68, 88}, 9).Subtract(UiShape::Box({39, 22}, {61, 72}, 2));
    const UiShape button = UiShape::Circle({50, 80}, 3.5f);
    // Short shakes on either side.
    const UiShape shakes = UiShape::Union({UiShape::Capsule({22, 30}, {16, 40}, 3.2f), UiShape::Capsule({16, 40}, {22, 50}, 3.2f),
                                          UiShape::Capsule({22, 50}, {16, 60}, 3.2f), UiShape::Capsule({16, 60}, {22, 70}, 3.2f),
                                          UiShape::Capsule({78, 30}, {84, 40}, 3.2f), UiShape::Capsule({84, 40}, {78, 50}, 3.2f),
                                          UiShape::Capsule({78, 50}, {84, 60}, 3.2f), UiShape::Capsule({84, 60}, {78, 70}, 3.2f)});
    WhiteIcon(p, UiShape::Union({phone, button, shakes}));
}

// One figure in each quarter of the square. They are filled as one shape, so they must not touch
// if they are to read as four.
void UiIcons::Patterns(UiPainter& p) {
    const UiShape dot = UiShape::Circle({28, 28}, 15);
    const UiShape triangle = UiShape::Polygon({{72, 12}, {89, 42}, {55, 42}}).Grow(1.5f);
    const UiShape plus = UiShape::Box({22, 56}, {34, 90}, 2).Union(UiShape::Box({11, 67}, {45, 79}, 2));
    const UiShape star = UiShape::Star({72, 73}, 18, 8, 5);
    WhiteIcon(p, UiShape::Union({dot, triangle, plus, star}));
}

// The triangle is cut after body and lens are joined. Growing the lens by 3 moves its left edge
// from 70 to 67, still 3 clear of the body at 64.
void UiIcons::Video(UiPainter& p) {
    const UiShape body = UiShape::Box({8, 26}, {64, 74}, 11);
    const UiShape lens = UiShape::Polygon({{70, 44}, {90, 30}, {90, 70}, {70, 56}}).Grow(3);
    const UiShape shape = body.Union(lens).Subtract(UiShape::Polygon({{28, 38}, {46, 50}, {28, 62}}).Grow(1.5f));
    WhiteIcon(p, shape);
}

// The ring has radius 20 and is 9 wide, so its sides are centred on x 30 and 70. The legs continue
// them with the same width, 25.5 to 34.5 and 65.5 to 74.5, and run down into the body, which
// begins at y 44.
void UiIcons::Lock(UiPainter& p) {
    const UiShape shackle = UiShape::Circle({50, 38}, 20).Outline(9).Intersect(UiShape::Box({0, 0}, {SIZE, 40}))
                                .Union(UiShape::Box({25.5f, 36}, {34.5f, 50}))
                                .Union(UiShape::Box({65.5f, 36}, {74.5f, 50}));
    const UiShape body = UiShape::Box({18, 44}, {82, 90}, 10);
    const UiShape keyhole = UiShape::Circle({50, 62}, 7).Union(UiShape::Box({46.5f, 62}, {53.5f, 77}, 2));
    // The keyhole is cut last, so that it goes through the finished body.
    WhiteIcon(p, shackle.Union(body).Subtract(keyhole));
}

// The bowl is a box on a half disc of the same width, 26 to 74. They overlap between y 32 and 34,
// where the box's rounded lower corners would otherwise leave notches.
void UiIcons::Trophy(UiPainter& p) {
    const UiShape bowl = UiShape::Box({26, 12}, {74, 34}, 3).Union(
        UiShape::Circle({50, 32}, 24).Intersect(UiShape::Box({0, 32}, {SIZE, SIZE})));
    // The handles are cut at 27 and 73, one unit inside the bowl's edges, so that they join it.
    const UiShape handles = Arc({26, 34}, 13, 6.5f, 27, false).Union(Arc({74, 34}, 13, 6.5f, 73, true));
    const UiShape stem = UiShape::Polygon({{44, 54}, {56, 54}, {54, 72}, {46, 72}});
    const UiShape base = UiShape::Box({30, 72}, {70, 88}, 4);
    const UiShape star = UiShape::Star({50, 31}, 11, 5, 5);
    WhiteIcon(p, UiShape::Union({bowl, handles, stem, base}).Subtract(star));
}

// The two strokes mirror each other about x 50 and cross in the middle of the square.
void UiIcons::Close(UiPainter& p) {
    WhiteIcon(p, UiShape::Capsule({26, 26}, {74, 74}, 9.5f).Union(UiShape::Capsule({74, 26}, {26, 74}, 9.5f)));
}

// The corners are given 8 units inside the final edge: the left side at x 34 ends up at 26.
void UiIcons::Play(UiPainter& p) {
    WhiteIcon(p, UiShape::Polygon({{34, 24}, {76, 50}, {34, 76}}).Grow(8));
}

// Growing the bag by 4 lifts its top from y 36 to 32, so the handle, cut off at 34, ends inside
// it.
void UiIcons::Shop(UiPainter& p) {
    const UiShape bag = UiShape::Polygon({{22, 36}, {78, 36}, {84, 84}, {16, 84}}).Grow(4);
    const UiShape handle = UiShape::Circle({50, 36}, 16).Outline(7).Intersect(UiShape::Box({0, 0}, {SIZE, 34}));
    const UiShape holes = UiShape::Circle({34, 46}, 3.5f).Union(UiShape::Circle({66, 46}, 3.5f));
    WhiteIcon(p, bag.Union(handle).Subtract(holes));
}

// Both hands start at the centre. The longer points straight up and the shorter about 27 degrees
// below the horizontal, near four o'clock.
void UiIcons::Clock(UiPainter& p) {
    const UiShape ring = UiShape::Circle({50, 50}, 38).Outline(10);
    const UiShape hands = UiShape::Capsule({50, 50}, {50, 27}, 5).Union(UiShape::Capsule({50, 50}, {66, 58}, 5));
    WhiteIcon(p, ring.Union(hands));
}

void UiIcons::Heart(UiPainter& p) {
    // A square on its corner with a disc on each of its upper sides.
    const float side = 40.0f;
    // Half the diagonal of the square, 40 / 1.414 = 28.3: the distance from its centre to a corner
    // once it is turned.
    const float half = side / std::sqrt(2.0f);
    const vec2 c(50, 57);
    const UiShape square = UiShape::Box(c - side / 2, c + side / 2).Rotate(45, c);
    // The middle of an upper side lies 14.1 across and 14.1 up from the centre. A disc there with
    // the side as its diameter meets both ends of that side, so the outline has no step.
    const UiShape left = UiShape::Circle(c + vec2(-half / 2, -half / 2), side / 2);
    const UiShape right = UiShape::Circle(c + vec2(half / 2, -half / 2), side / 2);
    WhiteIcon(p, UiShape::Union({square, left, right}).Grow(1));
}

// The strokes share the point {41, 73}, which makes the corner of the tick.
void UiIcons::Check(UiPainter& p) {
    WhiteIcon(p, UiShape::Capsule({20, 52}, {41, 73}, 9).Union(UiShape::Capsule({41, 73}, {80, 30}, 9)));
}

// Drawn lying level with the tip on the left and then turned as one, so change its parts in the
// level position.
void UiIcons::Pencil(UiPainter& p) {
    const vec2 c(50, 50);
    const UiShape body = UiShape::Box({30, 41}, {74, 59}, 1);
    const UiShape tip = UiShape::Polygon({{13, 50}, {28, 41}, {28, 59}}).Grow(1);
    const UiShape eraser = UiShape::Box({77, 41}, {90, 59}, 5);
    WhiteIcon(p, UiShape::Union({body, tip, eraser}).Rotate(-45, c));
}

// The cut from x 48 to 64 goes right through the frame's right wall, 50 to 60, and opens a way for
// the arrow. The arrow is added after the cut and so stays whole.
void UiIcons::Exit(UiPainter& p) {
    const UiShape frame = UiShape::Box({14, 12}, {60, 88}, 9).Subtract(UiShape::Box({24, 22}, {50, 78}, 3));
    const UiShape door = frame.Subtract(UiShape::Box({48, 38}, {64, 62}));
    const UiShape arrow = UiShape::Capsule({40, 50}, {78, 50}, 5.5f).Union(UiShape::Polygon({{70, 34}, {88, 50}, {70, 66}}).Grow(3));
    WhiteIcon(p, door.Union(arrow));
}

void UiIcons::StarBurst(UiPainter& p) {
    p.SetDesignSize(SIZE);
    const vec2 c(50, 52);
    // Rays behind, a big star and a few sparkles.
    UiShape rays = UiShape::Polygon({{50, 52}, {47, 2}, {53, 2}});
    // With the first ray this makes twelve, 30 degrees apart. Their shared point is `c`, so the
    // turns keep them joined there.
    for (int i = 1; i < 12; ++i) rays = rays.Union(UiShape::Polygon({{50, 52}, {47, 2}, {53, 2}}).Rotate(30.0f * i, c));
    // The rays fade to nothing at radius 48, before their outer ends 50 from the centre, so no
    // hard edge shows.
    p.Fill(rays, Paint::Radial(c, 48, Color(1, 0.93f, 0.5f, 0.9f), Color(1, 0.8f, 0.3f, 0.0f)));
    const UiShape star = UiShape::Star(c, 36, 16, 5).Grow(3);
    Outlined(p, star, Color(1.0f, 0.70f, 0.10f, 1), Color(1.0f, 0.93f, 0.40f, 1), Color(0.85f, 0.38f, 0.05f, 1), 3.5f);
    p.FillInside(UiShape::Ellipse({40, 38}, {9, 6}).Rotate(-30, {40, 38}), Color(1, 1, 1, 0.75f), 3);
    for (const vec2 at : {vec2(14, 20), vec2(86, 24), vec2(84, 84), vec2(16, 80)}) {
        p.Fill(UiShape::Star(at, 8, 2.2f, 4), Color(1, 1, 1, 0.95f));
    }
}

void UiIcons::ThumbsUp(UiPainter& p) {
    p.SetDesignSize(SIZE);
    const Color skin{1.0f, 0.78f, 0.22f, 1}, light{1.0f, 0.90f, 0.48f, 1}, rim{0.82f, 0.45f, 0.06f, 1};
    const UiShape thumb = UiShape::Polygon({{38, 46}, {46, 14}, {58, 16}, {56, 46}}).Grow(6);
    // Neighbouring fingers overlap by 2 units, as 56 to 58 for the first two, so no gap opens
    // between them. The creases below are drawn over these overlaps and must move with them.
    const UiShape fingers = UiShape::Union({UiShape::Box({36, 44}, {84, 58}, 7), UiShape::Box({36, 56}, {82, 69}, 6.5f),
                                            UiShape::Box({36, 67}, {79, 79}, 6), UiShape::Box({36, 77}, {75, 88}, 5.5f)});
    const UiShape hand = thumb.Union(fingers).Union(UiShape::Box({32, 44}, {50, 88}, 4));
    Outlined(p, hand, skin, light, rim, 3.5f);
    // The creases between the fingers.
    for (const float y : {57.0f, 68.0f, 78.0f}) p.Fill(UiShape::Capsule({58, y}, {76, y}, 1.2f), rim);
    // Painted after the hand, so the cuff and its rim cover the hand's left edge at x 32.
    const UiShape cuff = UiShape::Box({12, 42}, {32, 92}, 5);
    Outlined(p, cuff, Color(0.25f, 0.55f, 0.95f, 1), Color(0.45f, 0.75f, 1.0f, 1), Color(0.10f, 0.28f, 0.62f, 1), 3.5f);
    p.FillInside(UiShape::Ellipse({50, 24}, {4, 7}).Rotate(12, {50, 24}), Color(1, 1, 1, 0.6f), 2);
}

void UiIcons::Crown(UiPainter& p) {
    p.SetDesignSize(SIZE);
    const Color gold{1.0f, 0.74f, 0.12f, 1}, light{1.0f, 0.92f, 0.45f, 1}, rim{0.80f, 0.42f, 0.04f, 1};
    const UiShape top = UiShape::Polygon({{16, 70}, {12, 30}, {32, 48}, {50, 20}, {68, 48}, {88, 30}, {84, 70}}).Grow(2);
    const UiShape band = UiShape::Box({16, 66}, {84, 84}, 4);
    const UiShape balls = UiShape::Union({UiShape::Circle({12, 27}, 6), UiShape::Circle({50, 16}, 6), UiShape::Circle({88, 27}, 6)});
    // Joined before outlining, so one rim runs around the whole crown and none crosses where the
    // parts meet.
    Outlined(p, UiShape::Union({top, band, balls}), gold, light, rim, 3.5f);
    // Draws the line between points and band that the joined shape lacks. The stones then sit at y
    // 75, the middle of the band from 66 to 84.
    p.Fill(UiShape::Box({16, 64}, {84, 67}), rim);
    p.Fill(UiShape::RegularPolygon({50, 75}, 6, 4), Color(0.95f, 0.2f, 0.35f, 1));
    p.Fill(UiShape::Circle({29, 75}, 4.5f), Color(0.25f, 0.6f, 1.0f, 1));
    p.Fill(UiShape::Circle({71, 75}, 4.5f), Color(0.3f, 0.85f, 0.45f, 1));
    p.FillInside(UiShape::Ellipse({34, 46}, {4, 9}).Rotate(-25, {34, 46}), Color(1, 1, 1, 0.55f), 2);
}

}  // namespace fidgo
