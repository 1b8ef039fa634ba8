/*
 * Checks that looking a glyph up gives it a place on a page at once, while its pixels come later,
 * when the waiting glyphs are rasterised and handed to a callback. The tests run on the system's
 * regular face: they place glyphs with Find, drain the queue and compare the fields with the
 * places promised. RedrawAll puts glyphs already placed back in the queue. An atlas that has run
 * out of pages keeps what it holds until StartFrame empties it.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "support/LogCapture.h"

namespace {

using engine::GlyphAtlas;

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        _face = engine::FontLibrary::System().Primary(false);
        if (_face == nullptr) GTEST_SKIP() << "no fonts installed";
    }
    int Glyph(char32_t c) const { return _face->GlyphIndex(c); }

    // The fields a Rasterise hands over, each with its pixels copied.
    struct Drawn {
        GlyphAtlas::Field field;
        std::vector<std::uint8_t> pixels;
    };
    static std::vector<Drawn> Rasterise(GlyphAtlas& atlas) {
        std::vector<Drawn> drawn;
        atlas.Rasterise([&](const GlyphAtlas::Field& f) {
            // A field is read as width times height bytes, one per texel with no row padding. The
            // Field copied beside them still holds the callback's pointer, so the tests read the
            // bytes from this vector.
            drawn.push_back({f, std::vector<std::uint8_t>(f.pixels, f.pixels + static_cast<std::size_t>(f.width) * f.height)});
        });
        return drawn;
    }

    const engine::FontFace* _face = nullptr;
    testing_support::LogCapture _logs;
};

TEST_F(GlyphAtlasTest, AGlyphGetsItsPlaceAtOnceAndItsPixelsOnlyWhenRasterised) {
    GlyphAtlas atlas;
    const GlyphAtlas::Glyph* h = atlas.Find(*_face, Glyph(U'H'));
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->inked);
    EXPECT_EQ(atlas.PendingCount(), 1u);

    const std::vector<Drawn> drawn = Rasterise(atlas);
    EXPECT_EQ(atlas.PendingCount(), 0u);
    ASSERT_EQ(drawn.size(), 1u);
    // Handed over for the glyph's own place on its page.
    const float size = static_cast<float>(atlas.PageSize());
    const GlyphAtlas::Field& at = drawn[0].field;
    EXPECT_EQ(at.page, h->page);
    // The uv corners are fractions of the page's side, so multiplying by the side gives texels.
    // The comparison is exact: a field one texel off would be drawn into a neighbour's place.
    EXPECT_EQ(glm::vec2(at.x, at.y), h->uvMin * size);
    EXPECT_EQ(glm::vec2(at.x + at.width, at.y + at.height), h->uvMax * size);
    const std::vector<std::uint8_t>& field = drawn[0].pixels;
    // Deep inside a stem, on the outline, and out at the padding's edge.
    EXPECT_GT(*std::max_element(field.begin(), field.end()), 150);
    EXPECT_LT(field.front(), 40);
    EXPECT_TRUE(std::any_of(field.begin(), field.end(), [](std::uint8_t v) { return v > 118 && v < 138; }));
    // The box spans the glyph and its padding: an H stands on the baseline and is taller than wide.
    EXPECT_NEAR(h->boxMin.y, -GlyphAtlas::PADDING / GlyphAtlas::PIXELS_PER_EM, 0.03f);
    EXPECT_GT(h->boxMax.y - h->boxMin.y, h->boxMax.x - h->boxMin.x);

    // The same pointer comes back, and the lookup queues nothing, as the empty Rasterise after it
    // shows.
    EXPECT_EQ(atlas.Find(*_face, Glyph(U'H')), h);
    EXPECT_TRUE(Rasterise(atlas).empty()) << "a glyph is drawn once";
    // A backend whose pages start blank has every glyph drawn again, the same.
    atlas.RedrawAll();
    const std::vector<Drawn> again = Rasterise(atlas);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].pixels, field);
    // A space still gets an entry, so null can mean refusal alone. Without ink it has nothing to
    // rasterise and the queue stays empty.
    const GlyphAtlas::Glyph* space = atlas.Find(*_face, Glyph(U' '));
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->inked);
    EXPECT_EQ(atlas.PendingCount(), 0u);
}

TEST_F(GlyphAtlasTest, GlyphsNeverShareTexels) {
    GlyphAtlas atlas(256, 8);
    struct Box {
        std::uint32_t page;
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        const GlyphAtlas::Glyph* g = atlas.Find(*_face, Glyph(c));
        ASSERT_NE(g, nullptr);
        const glm::vec2 a = g->uvMin * 256.0f, b = g->uvMax * 256.0f;
        // Multiplying by 256, a power of two, is exact in float, so whole texels survive the
        // casts.
        boxes.push_back({g->page, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)});
    }
    EXPECT_GT(atlas.PageCount(), 1u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &p = boxes[i], &q = boxes[j];
            // The far corner is one past the last texel, so boxes may touch: one ending at x 10
            // and one starting at 10 are apart.
            const bool apart = p.page != q.page || p.x1 <= q.x0 || q.x1 <= p.x0 || p.y1 <= q.y0 || q.y1 <= p.y0;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(GlyphAtlasTest, AFullAtlasRefusesNewGlyphsAndIsEmptiedAtTheNextFrame) {
    GlyphAtlas atlas(128, 2);
    int placed = 0;
    const GlyphAtlas::Glyph* refused = nullptr;
    // Declared outside the loop to keep the refused letter, which is asked for again once the
    // atlas is emptied.
    char32_t c = U'A';
    for (; c <= U'Z'; ++c) {
        refused = atlas.Find(*_face, Glyph(c));
        if (refused == nullptr) break;
        ++placed;
    }
    ASSERT_LE(c, U'Z') << "two small pages should not hold the whole alphabet";
    EXPECT_TRUE(atlas.IsFull());
    EXPECT_EQ(atlas.PageCount(), 2u);
    // Glyphs already placed are still served; nothing new is, and the warning comes once.
    EXPECT_NE(atlas.Find(*_face, Glyph(U'A')), nullptr);
    EXPECT_EQ(atlas.Find(*_face, Glyph(U'Z')), nullptr);
    EXPECT_EQ(_logs.CountContaining("the glyph atlas is full"), 1);

    Rasterise(atlas);
    // Read before StartFrame, since the emptying is what changes the generation.
    const auto generation = atlas.Generation();
    atlas.StartFrame();
    EXPECT_FALSE(atlas.IsFull());
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    EXPECT_NE(atlas.Generation(), generation) << "backends blank their pages";
    EXPECT_EQ(atlas.PageCount(), 2u) << "and keep them";
    atlas.RedrawAll();
    EXPECT_EQ(atlas.PendingCount(), 0u) << "nothing of the glyphs emptied out is drawn again";
    // The very letter refused before now finds room.
    EXPECT_NE(atlas.Find(*_face, Glyph(c)), nullptr);
    EXPECT_GT(placed, 1);
}

}  // namespace
