/*
 * Checks the picture atlas, the painter that fills it and the shapes the painter draws, by reading
 * numbers and pixels back without a window. Add gives a picture its place and keeps its paint
 * function; Rasterise later runs the pending functions and leaves four bytes a pixel. The painter
 * turns a shape's signed distance into coverage, so the distances checked in the last test explain
 * the edge values in the painter tests. Tests share no state: each builds its own atlas, painter
 * or shapes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ui/UiAtlas.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/render/ui/UiShape.h"
#include "support/LogCapture.h"

namespace {

using engine::Color;
using engine::UiAtlas;
using engine::UiPainter;
using engine::UiShape;

// The box overshoots the pictures on all sides, so the smoothed edge falls outside them and even
// corner pixels get the full alpha of 255.
void Fill(UiPainter& p) { p.Fill(UiShape::Box({-1, -1}, {1000, 1000}), Color::White()); }

// The alpha (0..255) of an atlas pixel.
int AlphaAt(const UiAtlas& atlas, int x, int y) { return atlas.Pixels()[(static_cast<std::size_t>(y) * atlas.Width() + x) * 4 + 3]; }

TEST(UiAtlasTest, PicturesGetSeparatePlacesAndArePaintedOnlyWhenRasterised) {
    UiAtlas atlas(128, 128);
    int painted = 0;
    auto paint = [&painted](UiPainter& p) {
        ++painted;
        Fill(p);
    };
    ASSERT_TRUE(atlas.Add("a", {40, 30}, {}, paint));
    ASSERT_TRUE(atlas.Add("b", {40, 30}, {}, paint));
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(atlas.Pixels().empty()) << "nothing painted headless";
    EXPECT_EQ(atlas.PendingCount(), 2u);

    atlas.Rasterise();
    EXPECT_EQ(painted, 2);
    // Taken between two Rasterise calls: the second finds nothing pending and must leave both the
    // paint count and the revision alone.
    const std::uint64_t revision = atlas.Revision();
    atlas.Rasterise();
    EXPECT_EQ(painted, 2) << "painted once";
    EXPECT_EQ(atlas.Revision(), revision);

    // Looked up after the last Add, so the test does not rely on a pointer outliving a later
    // registration.
    const UiAtlas::Picture* a = atlas.Find("a");
    const UiAtlas::Picture* b = atlas.Find("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(atlas.Find("c"), nullptr);
    // Apart by at least the gap on one axis, and the gap around each stays clear.
    const bool apartX = a->position.x + a->size.x + UiAtlas::GAP <= b->position.x || b->position.x + b->size.x + UiAtlas::GAP <= a->position.x;
    const bool apartY = a->position.y + a->size.y + UiAtlas::GAP <= b->position.y || b->position.y + b->size.y + UiAtlas::GAP <= a->position.y;
    EXPECT_TRUE(apartX || apartY);
    for (const UiAtlas::Picture* p : {a, b}) {
        EXPECT_EQ(AlphaAt(atlas, p->position.x, p->position.y), 255);
        EXPECT_EQ(AlphaAt(atlas, p->position.x + p->size.x - 1, p->position.y + p->size.y - 1), 255);
        // Reading one pixel to the left needs a picture that does not touch the page's left edge:
        // with x at -1 AlphaAt would land in the row above.
        EXPECT_EQ(AlphaAt(atlas, p->position.x - 1, p->position.y), 0);
        EXPECT_EQ(AlphaAt(atlas, p->position.x + p->size.x, p->position.y + p->size.y), 0);
        // Height() is the page's present height, not the 128 it was made with, so texture
        // coordinates are fractions of what has grown so far.
        const glm::vec2 page(atlas.Width(), atlas.Height());
        EXPECT_EQ(p->uvMin, glm::vec2(p->position) / page);
        EXPECT_EQ(p->uvMax, glm::vec2(p->position + p->size) / page);
    }
}

TEST(UiAtlasTest, RegisteringANameAgainRepaintsItInPlace) {
    UiAtlas atlas(128, 128);
    ASSERT_TRUE(atlas.Add("a", {20, 20}, {}, Fill));
    atlas.Rasterise();
    const glm::ivec2 place = atlas.Find("a")->position;
    // The second paint function draws nothing, so an alpha of 0 afterwards shows that the white
    // pixels of the first were cleared before repainting.
    ASSERT_TRUE(atlas.Add("a", {20, 20}, {}, [](UiPainter&) {}));
    atlas.Rasterise();
    EXPECT_EQ(atlas.Find("a")->position, place);
    EXPECT_EQ(AlphaAt(atlas, place.x + 5, place.y + 5), 0) << "painted afresh";
}

TEST(UiAtlasTest, PixelsLetGoArePaintedAgainWholeWhenNeeded) {
    UiAtlas atlas(128, 128);
    int paintedA = 0;
    ASSERT_TRUE(atlas.Add("a", {20, 20}, {}, [&paintedA](UiPainter& p) {
        ++paintedA;
        Fill(p);
    }));
    atlas.Rasterise();
    atlas.ReleasePixels();
    EXPECT_TRUE(atlas.Pixels().empty());
    atlas.Rasterise();
    EXPECT_EQ(paintedA, 1) << "nothing new: nothing painted";

    // One pending picture is enough to need the buffer again. The released pixels of "a" are gone,
    // so its function must run a second time or its place would stay empty.
    ASSERT_TRUE(atlas.Add("b", {20, 20}, {}, Fill));
    atlas.Rasterise();
    EXPECT_EQ(paintedA, 2) << "the whole page again, not only the new picture";
    const UiAtlas::Picture& a = *atlas.Find("a");
    EXPECT_EQ(AlphaAt(atlas, a.position.x + 10, a.position.y + 10), 255);

    const std::uint64_t revision = atlas.Revision();
    atlas.ReleasePixels();
    // PaintAll paints although nothing is pending, and the Rasterise after it adds nothing more:
    // the count goes from 2 to 3, once.
    atlas.PaintAll();  // as a second backend does
    atlas.Rasterise();
    EXPECT_EQ(paintedA, 3);
    EXPECT_GT(atlas.Revision(), revision);
    EXPECT_FALSE(atlas.Pixels().empty());
}

// The page is 128 wide and the pictures 100, so two do not fit side by side and each new one needs
// rows of its own. The height grows in whole steps of ROW_STEP up to the limit of 256.
TEST(UiAtlasTest, ThePageIsAsHighAsItsPicturesAndKeepsThemWhenItGrows) {
    UiAtlas atlas(128, 256);
    EXPECT_EQ(atlas.Height(), 0);
    ASSERT_TRUE(atlas.Add("a", {100, 40}, {}, Fill));
    EXPECT_EQ(atlas.Height(), UiAtlas::ROW_STEP);
    atlas.Rasterise();
    EXPECT_EQ(atlas.Pixels().size(), 128u * UiAtlas::ROW_STEP * 4);

    ASSERT_TRUE(atlas.Add("b", {100, 60}, {}, Fill));  // no room beside "a": below it
    const UiAtlas::Picture& a = *atlas.Find("a");
    const UiAtlas::Picture& b = *atlas.Find("b");
    EXPECT_EQ(atlas.Height(), 2 * UiAtlas::ROW_STEP);
    // Growing the page changes the divisor of pictures placed earlier too: the height doubles, so
    // the v coordinates of "a" halve although its position stays.
    for (const UiAtlas::Picture* p : {&a, &b}) {
        EXPECT_EQ(p->uvMax.y, static_cast<float>(p->position.y + p->size.y) / static_cast<float>(atlas.Height()))
            << "texture coordinates of the grown page";
    }
    atlas.Rasterise();
    EXPECT_EQ(atlas.Pixels().size(), 128u * 2 * UiAtlas::ROW_STEP * 4);
    EXPECT_EQ(AlphaAt(atlas, a.position.x + 50, a.position.y + 20), 255) << "painted before the page grew";
    EXPECT_EQ(AlphaAt(atlas, b.position.x + 50, b.position.y + 30), 255);

    ASSERT_TRUE(atlas.Add("c", {100, 100}, {}, Fill));
    EXPECT_EQ(atlas.Height(), 256) << "never more than the page it was made with";
    // The pictures already take 40 + 60 + 100 = 200 rows; another 100 would need 300, more than
    // 256.
    EXPECT_FALSE(atlas.Add("d", {100, 100}, {}, Fill));
}

TEST(UiAtlasTest, BadPicturesAreRefusedAndLogged) {
    struct Case {
        const char* name;
        glm::ivec2 size;
        UiAtlas::Borders borders;
    };
    const Case cases[] = {
        {"empty", {0, 10}, {}},
        {"borders wider than the picture", {20, 20}, {12, 12, 0, 0}},
        {"negative border", {20, 20}, {0, 0, -1, 0}},
        {"larger than the page", {200, 20}, {}},
    };
    for (const Case& test : cases) {
        // A fresh atlas and a fresh capture for each case keep the error count at one per refusal,
        // with nothing carried over from the case before.
        UiAtlas atlas(128, 128);
        testing_support::LogCapture logs;
        EXPECT_FALSE(atlas.Add(test.name, test.size, test.borders, Fill)) << test.name;
        EXPECT_EQ(atlas.Find(test.name), nullptr) << test.name;
        EXPECT_EQ(logs.CountLevel(engine::Log::Level::Error), 1) << test.name;
    }
    UiAtlas atlas(128, 128);
    ASSERT_TRUE(atlas.Add("a", {20, 20}, {}, Fill));
    testing_support::LogCapture logs;
    EXPECT_FALSE(atlas.Add("a", {30, 20}, {}, Fill)) << "another size under a known name";
    EXPECT_EQ(atlas.Find("a")->size, glm::ivec2(20, 20));
}

TEST(UiPainterTest, EdgesAreSmoothedOverAPixel) {
    UiPainter p(20, 20);
    p.Fill(UiShape::Box({5, 5}, {15.5f, 15}), Color(1, 0, 0, 1));
    EXPECT_EQ(p.PixelAt(10, 10), glm::vec4(1, 0, 0, 1)) << "inside";
    EXPECT_EQ(p.PixelAt(2, 10), glm::vec4(0)) << "outside";
    // The right edge crosses the middle of column 15: half covered, premultiplied.
    EXPECT_NEAR(p.PixelAt(15, 10).a, 0.5f, 1e-4f);
    // Red is stored already multiplied by the coverage, 1 * 0.5; unmultiplied it would read 1.
    EXPECT_NEAR(p.PixelAt(15, 10).r, 0.5f, 1e-4f);
}

TEST(UiPainterTest, ErasingCutsHolesAndFillingInsideKeepsTheCoverage) {
    // A pixel is 2.5 units wide, so pixel (20, 20) has its centre at 51.25, inside the hole. Rows
    // 6 and 33 lie at 16.25 and 83.75, both 33.75 from the middle height and so between the radii
    // 15 and 40. The blue box covers the hole and pixel (2, 38) as well, yet both stay clear.
    UiPainter p(40, 40, 100);  // 100 design units across
    p.Fill(UiShape::Circle({50, 50}, 40), Color::White());
    p.Erase(UiShape::Circle({50, 50}, 15));
    p.FillInside(UiShape::Box({0, 50}, {100, 100}), Color(0, 0, 1, 1));
    EXPECT_EQ(p.PixelAt(20, 20).a, 0.0f) << "the hole";
    EXPECT_EQ(p.PixelAt(20, 6), glm::vec4(1)) << "upper part untouched";
    EXPECT_EQ(p.PixelAt(20, 33), glm::vec4(0, 0, 1, 1)) << "lower part recoloured";
    EXPECT_EQ(p.PixelAt(2, 38).a, 0.0f) << "nothing painted outside the circle";
}

TEST(UiShapeTest, DistancesOfPrimitivesAndCombinations) {
    struct Case {
        const char* name;
        UiShape shape;
        glm::vec2 point;
        float distance;
    };
    const UiShape box = UiShape::Box({0, 0}, {10, 10});
    // Distances are negative inside. The rounded corner's arc is centred on (4, 4), so the corner
    // point is 4 * sqrt(2) - 4, about 1.66, outside. Subtracting takes the larger of the box's -5
    // and the circle's negated -2, which is 2. An outline of 2 reaches 1 to either side of the old
    // edge, hence -1 on it.
    const Case cases[] = {
        {"circle outside", UiShape::Circle({0, 0}, 5), {8, 0}, 3},
        {"circle inside", UiShape::Circle({0, 0}, 5), {1, 0}, -4},
        {"rounded corner", UiShape::Box({0, 0}, {10, 10}, 4), {0, 0}, 4 * std::sqrt(2.0f) - 4},
        {"box side", box, {5, -2}, 2},
        {"capsule", UiShape::Capsule({0, 0}, {10, 0}, 2), {5, 5}, 3},
        {"triangle inside", UiShape::Polygon({{0, 0}, {10, 0}, {0, 10}}), {1, 1}, -1},
        {"triangle outside", UiShape::Polygon({{0, 0}, {10, 0}, {0, 10}}), {-3, 5}, 3},
        {"union", box.Union(UiShape::Circle({20, 5}, 3)), {20, 5}, -3},
        {"subtract", box.Subtract(UiShape::Circle({5, 5}, 2)), {5, 5}, 2},
        {"outline", UiShape::Circle({0, 0}, 10).Outline(2), {10, 0}, -1},
        {"quarter turn clockwise", UiShape::Box({0, -1}, {10, 1}).Rotate(90, {0, 0}), {0, 9}, -1},
        {"translate", UiShape::Circle({0, 0}, 1).Translate({5, 5}), {5, 5}, -1},
    };
    for (const Case& test : cases) EXPECT_NEAR(test.shape.DistanceAt(test.point), test.distance, 1e-4f) << test.name;
}

}  // namespace
