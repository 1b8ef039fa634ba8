/*
 * Builds small UI trees and checks the quads that UiGather writes for them into a UiFrame: order,
 * colour, geometry, shading style and batches. The fixture owns the atlases, the gatherer and one
 * frame that each Gather refills; tests change the tree, gather again and compare. Text tests sit
 * on a derived fixture that skips them where no font is installed. The UiFrame tests leave the
 * tree out and add quads by hand, to check how a frame splits them into batches and into runs of
 * like shading.
 */
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/ui/UiAtlas.h"
#include "engine/render/ui/UiFrame.h"
#include "engine/render/ui/UiGather.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::UiFrame;
using ModeType = UiFrame::ModeType;
using Rgba = std::array<int, 4>;

// Distinct colours name the quads: a test can read the drawing order from the colours alone.
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color YELLOW{1, 1, 0, 1};
constexpr Color CYAN{0, 1, 1, 1};

// Rounds to the nearest byte, so 0.5 becomes 128 and 0.2 becomes 51. Nothing is clamped:
// components must lie in 0 to 1.
Rgba ToRgba(const Color& c) {
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The stream of a headless UI: a canvas at the reference resolution (a canvas unit is a pixel,
// y flipped), its own atlases with two pictures: a 16 x 16 "dot" and a 40 x 20 "face" whose
// edges nine-slicing keeps (10 pixels left and right, 5 top and bottom).
class UiGatherTest : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // One function serves both pictures, as 40 x 40 covers the larger of them. The tests here
        // look at places and sizes, not at the painted pixels.
        auto paint = [](engine::UiPainter& p) { p.Fill(engine::UiShape::Box({0, 0}, {40, 40}), Color::White()); };
        pictures.Add("dot", {16, 16}, {}, paint);
        pictures.Add("face", {40, 20}, {10, 10, 5, 5}, paint);
    }

    // Returns the fixture's single frame, which the next call refills. A reference held from an
    // earlier call therefore shows the newest stream; copy whatever must be compared across two
    // calls.
    const UiFrame& Gather() {
        gather.Gather(frame);
        return frame;
    }
    // A quad is four vertices in a row, so quad 2 starts at vertex 8. The first vertex's colour
    // stands for the whole quad.
    static Rgba ColorOf(const UiFrame& f, std::size_t quad) {
        const std::uint8_t* c = f.vertices[quad * 4].color;
        return {c[0], c[1], c[2], c[3]};
    }
    // The mode travels as a float in the first component of the style, hence the cast back.
    static ModeType ModeOf(const UiFrame& f, std::size_t quad) { return static_cast<ModeType>(f.vertices[quad * 4].style.x); }
    std::vector<Rgba> Colors() {
        const UiFrame& f = Gather();
        std::vector<Rgba> colors;
        for (std::size_t q = 0; q < f.QuadCount(); ++q) colors.push_back(ColorOf(f, q));
        return colors;
    }
    // Top-left and bottom-right pixels of a quad.
    static std::pair<glm::vec2, glm::vec2> Corners(const UiFrame& f, std::size_t quad) {
        // Vertices run top-left, top-right, bottom-left, bottom-right, so 0 and 3 are opposite
        // corners. On a turned quad they are no longer its smallest and largest coordinates.
        return {f.vertices[quad * 4].position, f.vertices[quad * 4 + 3].position};
    }
    // The centre is measured within the parent; the default is the middle of the 720 x 1280
    // canvas. There the flip of y changes nothing, since 1280 - 640 is 640 again.
    Image* Colored(const std::string& name, engine::Transform* parent, const Color& color, glm::vec2 center = {360, 640},
                   glm::vec2 size = {100, 60}) {
        Image* image = Panel(name, parent, center, size);
        image->color = color;
        return image;
    }

    // The gatherer takes both atlases in its constructor, so they must be declared before it:
    // members are built in this order and destroyed in reverse.
    engine::GlyphAtlas glyphs;
    engine::UiAtlas pictures{256, 256};
    engine::UiGather gather{engine::FontLibrary::System(), glyphs, pictures};
    UiFrame frame;
};

TEST_F(UiGatherTest, CanvasesInSortingOrderAndEachTreeDepthFirstInSiblingOrder) {
    // "b" is a child of "a" and so comes before "c", the next sibling of "a". The two extra
    // canvases are made last but sort to either end through their orders -1 and 5.
    Image* a = Colored("a", canvas, RED);
    Colored("b", a->GetTransform(), GREEN);
    Image* c = Colored("c", canvas, BLUE);
    Colored("below", MakeCanvas("below", -1), YELLOW);
    Colored("above", MakeCanvas("above", 5), CYAN);
    EXPECT_EQ(Colors(), (std::vector<Rgba>{ToRgba(YELLOW), ToRgba(RED), ToRgba(GREEN), ToRgba(BLUE), ToRgba(CYAN)}));

    // Moving "c" to the front puts it before "a", and "b" moves along behind its parent.
    c->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(Colors(), (std::vector<Rgba>{ToRgba(YELLOW), ToRgba(BLUE), ToRgba(RED), ToRgba(GREEN), ToRgba(CYAN)}));
}

// A camera's view takes its node's place in the stream, in a batch of its own that cuts the
// batch of the quads around it; without a live camera it takes none.
TEST_F(UiGatherTest, ACameraViewTakesItsPlaceInTheStreamInABatchOfItsOwn) {
    auto* camera = engine::GameObject::Create("showcase")->AddComponent<engine::Camera>();
    camera->output = engine::Camera::OutputType::UiView;
    Colored("under", canvas, RED);
    // Centred on (360, 640) with a size of 200 x 100, the view covers 260 to 460 across and 590 to
    // 690 down, the values expected below for both the camera's rect and the quad.
    RectTransform* node = Node("view", canvas, {360, 640}, {200, 100});
    node->GetGameObject()->AddComponent<engine::CameraView>()->camera = camera;
    Colored("inside", node, BLUE, {100, 50}, {20, 20});
    Colored("over", canvas, GREEN);

    const UiFrame& f = Gather();
    ASSERT_EQ(f.QuadCount(), 4u);
    EXPECT_EQ(ColorOf(f, 0), ToRgba(RED));
    EXPECT_EQ(ModeOf(f, 1), ModeType::Picture);
    EXPECT_EQ(ColorOf(f, 2), ToRgba(BLUE)) << "a view's children draw over it";
    // Four quads fall into three batches: the red panel, the view, then blue and green together.
    ASSERT_EQ(f.batches.size(), 3u);
    // A batch's camera is an index into the frame's cameras, and -1 marks a batch of ordinary
    // quads. Cameras() of the gatherer lists the camera components in step with it.
    EXPECT_EQ(f.batches[1].camera, 0);
    EXPECT_EQ(f.batches[1].firstQuad, 1u);
    EXPECT_EQ(f.batches[1].quadCount, 1u);
    EXPECT_EQ(f.batches[0].camera, -1);
    EXPECT_EQ(f.batches[2].camera, -1);
    ASSERT_EQ(f.cameras.size(), 1u);
    EXPECT_EQ(f.cameras[0].min, glm::vec2(260, 590));
    EXPECT_EQ(f.cameras[0].max, glm::vec2(460, 690));
    EXPECT_EQ(Corners(f, 1), std::make_pair(glm::vec2(260, 590), glm::vec2(460, 690)));
    ASSERT_EQ(gather.Cameras().size(), 1u);
    EXPECT_EQ(gather.Cameras()[0], camera);

    // The view's quad is white, so the group's alpha shows directly in its colour: 0.25 becomes
    // 64.
    node->GetGameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.25f;
    EXPECT_EQ(ColorOf(Gather(), 1), ToRgba({1, 1, 1, 0.25f})) << "faded with the groups over it";

    // Without its camera the view gives no quad, but its blue child stays. With nothing left to
    // cut the stream, the three panels join in one batch.
    camera->SetEnabled(false);
    EXPECT_EQ(Gather().QuadCount(), 3u);
    EXPECT_TRUE(frame.cameras.empty());
    EXPECT_TRUE(gather.Cameras().empty());
    EXPECT_EQ(frame.batches.size(), 1u);
}

TEST_F(UiGatherTest, InactiveDisabledAndInvisibleGraphicsAreSkipped) {
    // Each entry hides the red image by another route, through the image itself or through its
    // parent.
    struct Case {
        const char* name;
        std::function<void(Image&, RectTransform& parent)> hide;
    };
    const Case cases[] = {
        {"inactive node", [](Image& image, RectTransform&) { image.GetGameObject()->SetActive(false); }},
        {"inactive parent", [](Image&, RectTransform& parent) { parent.GetGameObject()->SetActive(false); }},
        {"disabled image", [](Image& image, RectTransform&) { image.SetEnabled(false); }},
        {"clear colour", [](Image& image, RectTransform&) { image.color.a = 0.0f; }},
        {"group at alpha 0", [](Image&, RectTransform& parent) { parent.GetGameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0; }},
        {"scaled to nothing", [](Image& image, RectTransform&) { image.GetTransform()->SetLocalScale({0, 1, 1}); }},
    };
    // The green panel stays visible through all cases, so an empty stream cannot pass for a
    // correctly skipped image.
    Colored("kept", canvas, GREEN);
    for (const Case& test : cases) {
        RectTransform* parent = Node("parent", canvas, {360, 640}, {200, 200});
        Image* image = Colored("hidden", parent, RED, {100, 100});
        test.hide(*image, *parent);
        EXPECT_EQ(Colors(), std::vector<Rgba>{ToRgba(GREEN)}) << test.name;
        engine::GameObject::Destroy(parent->GetGameObject());
        Frames(1);
    }
    // With the canvas off, even the green panel that survived all the cases must disappear.
    canvas->GetGameObject()->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(Colors().empty()) << "a disabled canvas draws nothing";
}

TEST_F(UiGatherTest, AlphaOfGroupsAndColourMultiplyAndTheSelectableTintsItsTarget) {
    RectTransform* outer = Node("outer", canvas, {360, 640}, {400, 400});
    outer->GetGameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = Node("inner", outer, {200, 200}, {300, 300});
    inner->GetGameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    Colored("faded", inner, Color(1, 1, 1, 0.8f), {150, 150});
    // All three alphas multiply: 0.5 * 0.5 * 0.8 = 0.2, which is the byte 51.
    EXPECT_EQ(Colors(), std::vector<Rgba>{ToRgba(Color(1, 1, 1, 0.2f))});
    engine::GameObject::Destroy(outer->GetGameObject());
    Frames(1);

    Image* face = Colored("button", canvas, Color(1, 0.5f, 1, 1));
    // The same colour without a button is the control: it must stay untinted while the button's
    // face changes.
    Colored("plain", canvas, Color(1, 0.5f, 1, 1));
    auto* button = face->GetGameObject()->AddComponent<engine::Button>();
    button->targetGraphic.Reset(face);
    button->pressedTint = {0.5f, 0.5f, 0.5f, 1};
    button->disabledTint = {1, 1, 1, 0.5f};
    const Rgba untinted = ToRgba(Color(1, 0.5f, 1, 1));
    EXPECT_EQ(Colors(), (std::vector<Rgba>{untinted, untinted}));
    button->OnPointerDown({});
    // The tint multiplies component by component: (1, 0.5, 1) times 0.5 gives (0.5, 0.25, 0.5).
    EXPECT_EQ(Colors(), (std::vector<Rgba>{ToRgba(Color(0.5f, 0.25f, 0.5f, 1)), untinted})) << "pressed";
    // Released first, so that the next tint comes from the button not being interactable and not
    // from the press.
    button->OnPointerUp({});
    button->interactable = false;
    EXPECT_EQ(Colors(), (std::vector<Rgba>{ToRgba(Color(1, 0.5f, 1, 0.5f)), untinted})) << "not interactable";
}

// The holder carries a group but no canvas. If fading started at the canvas node, the panel would
// keep its alpha of 1 instead of 0.5.
TEST_F(UiGatherTest, AGroupAboveTheCanvasFadesIt) {
    engine::GameObject* holder = engine::GameObject::Create("holder");
    holder->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    canvas->SetParent(holder->GetTransform());
    Colored("panel", canvas, Color::White());
    EXPECT_EQ(Colors(), std::vector<Rgba>{ToRgba(Color(1, 1, 1, 0.5f))});
}

TEST_F(UiGatherTest, APanelIsARoundedRectWithItsOutlineAndAShadowBehindScaledWithTheCanvas) {
    // Makes canvas units and pixels differ, so a length that was not scaled shows up as half the
    // expected value.
    engine::Canvas::SetScreenSize({1440, 2560});  // two pixels a canvas unit
    Image* panel = Colored("panel", canvas, Color::White(), {360, 640}, {100, 60});
    // The radius is cut to 30 units, half the height of 60, and then scaled to the 60 pixels
    // expected in the shape.
    panel->cornerRadius = 50;  // more than the rect allows: half its height
    panel->outlineWidth = 4;
    panel->outlineColor = RED;
    panel->shadowSoftness = 8;
    // The canvas has y upwards, so -6 units lie below the panel; in pixels, where y runs down,
    // that becomes +12.
    panel->shadowOffset = {0, -6};
    panel->shadowColor = {0, 0, 0, 0.5f};
    const UiFrame& f = Gather();
    ASSERT_EQ(f.QuadCount(), 2u);
    // The shadow must be the first quad, or it would cover the panel; the body's vertices follow
    // from index 4.
    const UiFrame::Vertex& shadow = f.vertices[0];
    const UiFrame::Vertex& body = f.vertices[4];
    EXPECT_EQ(ModeOf(f, 0), ModeType::RoundedRect);
    EXPECT_EQ(shadow.style.y, 16.0f) << "softness in pixels";
    EXPECT_EQ(ColorOf(f, 0), ToRgba(Color(0, 0, 0, 0.5f)));
    EXPECT_EQ(body.style.y, 0.0f);
    EXPECT_EQ(body.shape, glm::vec4(100, 60, 60, 8)) << "half size, radius and outline in pixels";
    EXPECT_EQ(ColorOf(f, 1), ToRgba(Color::White()));
    const std::uint8_t* rim = body.color2;
    EXPECT_EQ((Rgba{rim[0], rim[1], rim[2], rim[3]}), ToRgba(RED));
    // The shadow lies 12 pixels lower; both quads reach beyond the rect for the soft edges.
    const auto [shadowMin, shadowMax] = Corners(f, 0);
    const auto [bodyMin, bodyMax] = Corners(f, 1);
    EXPECT_FLOAT_EQ((shadowMin.y + shadowMax.y) / 2 - (bodyMin.y + bodyMax.y) / 2, 12.0f);
    // The rect is 200 pixels wide. The body's quad adds 1 pixel on each side for its smoothed
    // edge, the shadow's adds its softness of 16 on each side.
    EXPECT_FLOAT_EQ(bodyMax.x - bodyMin.x, 200.0f + 2.0f);
    EXPECT_FLOAT_EQ(shadowMax.x - shadowMin.x, 200.0f + 32.0f);
}

TEST_F(UiGatherTest, PicturesAreNineSlicedShrinkingTheirBordersToSmallRects) {
    struct Case {
        glm::vec2 size;
        std::vector<float> columns;  // pixel x of the slices' edges, from the rect's left
        std::vector<float> rows;
    };
    const Case cases[] = {
        {{100, 40}, {0, 10, 90, 100}, {0, 5, 35, 40}},
        // Borders of 20 across in 16, of 10 down in 6: both shrink to 0.6; no middle row is left.
        {{16, 6}, {0, 6, 10, 16}, {0, 3, 6}},
    };
    for (const Case& test : cases) {
        Image* image = Panel("face", canvas, {360, 640}, test.size);
        image->sprite = "face";
        const UiFrame& f = Gather();
        // The rect's top-left corner in pixels; subtracting it makes the slice edges independent
        // of where the picture stands.
        const glm::vec2 origin = glm::vec2(360, 640) - test.size / 2.0f;
        std::vector<float> columns, rows;
        for (std::size_t q = 0; q < f.QuadCount(); ++q) {
            EXPECT_EQ(ModeOf(f, q), ModeType::Picture);
            const auto [min, max] = Corners(f, q);
            for (float x : {min.x - origin.x, max.x - origin.x}) {
                // Edges are compared exactly: slices that meet must give the very same coordinate,
                // or the edge would enter the list twice and make it too long.
                if (std::find(columns.begin(), columns.end(), x) == columns.end()) columns.push_back(x);
            }
            for (float y : {min.y - origin.y, max.y - origin.y}) {
                if (std::find(rows.begin(), rows.end(), y) == rows.end()) rows.push_back(y);
            }
        }
        std::sort(columns.begin(), columns.end());
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(columns, test.columns) << test.size.x;
        EXPECT_EQ(rows, test.rows) << test.size.x;
        // Three columns by three rows give 9 quads. In the small rect the scale 0.6 is the lesser
        // of 16 / 20 and 6 / 10; the top and bottom borders of 3 use up the height of 6, so 3 x 2
        // = 6 quads remain and no empty ones are sent.
        EXPECT_EQ(f.QuadCount(), (test.columns.size() - 1) * (test.rows.size() - 1));
        // The old picture must be gone before the next case gathers, as its quads would add their
        // own edges and spoil the count.
        engine::GameObject::Destroy(image->GetGameObject());
        Frames(1);
    }
}

TEST_F(UiGatherTest, FilledAndAspectKeepingPicturesShowTheirPart) {
    struct Case {
        const char* name;
        const char* sprite;
        std::function<void(Image&)> set;
        glm::vec2 min, max;  // of the quad, in pixels from the rect's top-left corner
        float radial;
    };
    // Straight fills shorten the quad itself: half of 100 ends at 50, and a bottom quarter starts
    // at 75 because y runs down. A radial fill keeps the whole quad and passes its amount in the
    // style, which is 1 for the others. "face" is 40 x 20, so in a square of 100 it becomes 100 x
    // 50 with 25 left free above and below; with its aspect kept it comes as one quad despite its
    // borders.
    const Case cases[] = {
        {"horizontal half", "dot", [](Image& i) { i.type = engine::ImageType::Filled; i.SetFillAmount(0.5f); }, {0, 0}, {50, 100}, 1},
        {"vertical quarter from the bottom", "dot",
         [](Image& i) {
             i.type = engine::ImageType::Filled;
             i.fillMethod = engine::FillMethodType::Vertical;
             i.SetFillAmount(0.25f);
         },
         {0, 75}, {100, 100}, 1},
        {"radial in the shader", "dot",
         [](Image& i) {
             i.type = engine::ImageType::Filled;
             i.fillMethod = engine::FillMethodType::Radial360;
             i.SetFillAmount(0.3f);
         },
         {0, 0}, {100, 100}, 0.3f},
        {"aspect kept, centred", "face", [](Image& i) { i.preserveAspect = true; }, {0, 25}, {100, 75}, 1},
    };
    for (const Case& test : cases) {
        Image* image = Panel("picture", canvas, {360, 640}, {100, 100});
        image->sprite = test.sprite;
        test.set(*image);
        const UiFrame& f = Gather();
        ASSERT_EQ(f.QuadCount(), 1u) << test.name;
        const auto [min, max] = Corners(f, 0);
        // The top-left corner of a 100 x 100 rect centred on (360, 640).
        const glm::vec2 origin(310, 590);
        EXPECT_EQ(min - origin, test.min) << test.name;
        EXPECT_EQ(max - origin, test.max) << test.name;
        EXPECT_FLOAT_EQ(f.vertices[0].style.z, test.radial) << test.name;
        engine::GameObject::Destroy(image->GetGameObject());
        Frames(1);
    }
}

// A node turned about z turns its picture about the rect's centre, counter-clockwise on the
// canvas; the picture's atlas corners go with it, and neither its rect nor its siblings move.
TEST_F(UiGatherTest, APictureTurnsWithItsNodeAboutItsCentre) {
    Image* dot = Colored("dot", canvas, Color::White(), {360, 640}, {100, 60});
    dot->sprite = "dot";
    Colored("still", canvas, RED, {100, 100}, {20, 20});
    // A copy, since the next Gather overwrites the frame that this vertex comes from.
    const UiFrame::Vertex before = Gather().vertices[0];
    const auto stillBefore = Corners(frame, 1);
    dot->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    const UiFrame& f = Gather();
    ASSERT_EQ(f.QuadCount(), 2u);
    // The top-left corner (50 left of and 30 above the centre) turns to 30 left and 50 below.
    EXPECT_NEAR(f.vertices[0].position.x, 330.0f, 1e-3f);
    EXPECT_NEAR(f.vertices[0].position.y, 690.0f, 1e-3f);
    // The opposite corner goes from 50 right and 30 below the centre to 30 right and 50 above it.
    EXPECT_NEAR(f.vertices[3].position.x, 390.0f, 1e-3f);
    EXPECT_NEAR(f.vertices[3].position.y, 590.0f, 1e-3f);
    // Equal texture coordinates show that the picture itself turned; a quad rebuilt upright around
    // the turned corners would pair them differently.
    EXPECT_EQ(f.vertices[0].uv, before.uv);
    EXPECT_EQ(Corners(f, 1), stillBefore);
    EXPECT_EQ(static_cast<RectTransform*>(dot->GetTransform())->GetWorldRect().Center(), glm::vec2(360, 640));
}

TEST_F(UiGatherTest, AnUnknownPictureIsReportedOnceAndNotDrawn) {
    Panel("missing", canvas, {360, 640}, {100, 100})->sprite = "nowhere";
    // Gathered twice on purpose: the second pass meets the same missing name and must not log it
    // again.
    Gather();
    EXPECT_EQ(Gather().QuadCount(), 0u);
    EXPECT_EQ(Logs().CountContaining("no picture 'nowhere'"), 1);
}

class UiTextGatherTest : public UiGatherTest {
protected:
    void SetUp() override {
        UiGatherTest::SetUp();
        // Skipping inside SetUp also keeps the test body from running, so the tests below can rely
        // on glyphs being there.
        if (engine::FontLibrary::System().Primary(false) == nullptr) GTEST_SKIP() << "no fonts installed";
    }
    template <class T = engine::Text>
    T* Label(const std::string& text, glm::vec2 size = {400, 100}) {
        auto* label = Node("label", canvas, {360, 640}, size)->GetGameObject()->AddComponent<T>();
        label->SetText(text);
        label->fontSize = 30;
        return label;
    }
};

TEST_F(UiTextGatherTest, LayoutIsRedoneOnlyWhenTheLabelOrItsBoxChanges) {
    engine::Text* label = Label("Score 120");
    Gather();
    // The counter taken after the first Gather is the reference: the four changes that follow are
    // gathered together and must not raise it.
    const std::uint64_t built = gather.LayoutsBuilt();
    label->color = RED;
    label->GetTransform()->SetLocalScale({2, 2, 1});
    static_cast<RectTransform*>(label->GetTransform())->anchoredPosition += glm::vec2(30, 0);
    engine::Canvas::SetScreenSize({1440, 2560});
    Gather();
    EXPECT_EQ(gather.LayoutsBuilt(), built) << "colour, scale, position and screen size need no new layout";

    struct Case {
        const char* name;
        std::function<void(engine::Text&)> change;
    };
    const Case cases[] = {
        {"text", [](engine::Text& t) { t.SetText("Score 130"); }},
        {"font size", [](engine::Text& t) { t.fontSize = 20; }},
        {"box", [](engine::Text& t) { static_cast<RectTransform*>(t.GetTransform())->sizeDelta.x = 300; }},
        {"alignment", [](engine::Text& t) { t.alignment = engine::TextAlignment::Left; }},
        {"best fit", [](engine::Text& t) { t.bestFit = true; }},
        {"face", [](engine::Text& t) { t.face = engine::TextFaceType::Display; }},
        {"line spacing", [](engine::Text& t) { t.lineSpacing = 1.5f; }},
    };
    // The changes pile up on one label, so each case is measured against the count just before it.
    // Gathering twice shows both halves of the rule: the first call builds one new layout, the
    // second reuses it.
    for (const Case& test : cases) {
        const std::uint64_t before = gather.LayoutsBuilt();
        test.change(*label);
        Gather();
        Gather();
        EXPECT_EQ(gather.LayoutsBuilt(), before + 1) << test.name;
    }
}

TEST_F(UiTextGatherTest, ShadowGlyphsComeFirstAndOutlinesAndOwnRunColoursAreKept) {
    auto* label = Label<engine::RichText>("ab<#00ff00>cd</color>");
    label->color = Color(1, 1, 1, 0.5f);
    label->shadowOffset = {0, -3};
    label->shadowColor = {0, 0, 0, 1};
    label->outlineWidth = 0.1f;
    label->outlineColor = RED;
    const UiFrame& f = Gather();
    // Four letters give four shadow glyphs and then four of their own; the markup itself gives
    // none.
    ASSERT_EQ(f.QuadCount(), 8u);
    // The label's alpha of 0.5 fades the opaque shadow and the green run as well, although both
    // bring their own colour.
    const Rgba shadow = ToRgba(Color(0, 0, 0, 0.5f));
    const Rgba own = ToRgba(Color(1, 1, 1, 0.5f));
    const Rgba green = ToRgba(Color(0, 1, 0, 0.5f));
    const std::vector<Rgba> expected{shadow, shadow, shadow, shadow, own, own, green, green};
    for (std::size_t q = 0; q < 8; ++q) {
        EXPECT_EQ(ModeOf(f, q), ModeType::Glyph);
        EXPECT_EQ(ColorOf(f, q), expected[q]) << q;
    }
    // Quad 4 is the first letter itself and quad 0 its shadow, so the two can be compared corner
    // by corner.
    const UiFrame::Vertex& glyph = f.vertices[4 * 4];
    EXPECT_LT(glyph.shape.y, glyph.shape.x) << "the outline's edge lies outside the glyph's";
    EXPECT_EQ(glyph.color2[0], 255);
    EXPECT_FLOAT_EQ(f.vertices[0].position.y - glyph.position.y, 3.0f) << "the shadow 3 pixels lower";
}

TEST_F(UiTextGatherTest, TheFieldBeingEditedShowsABlinkingCaretWhereTypingGoes) {
    engine::Text* shown = Label("");
    shown->alignment = engine::TextAlignment::Left;
    auto* field = shown->GetGameObject()->AddComponent<engine::InputField>();
    field->textComponent.Reset(shown);
    field->SetText("abc");
    // Finds the caret by its mode: the label's letters are glyph quads, so a rounded rect in this
    // tree can be nothing else. The function gathers anew on each call, which also refills frames
    // referenced outside it.
    auto caretX = [&]() -> std::optional<float> {
        const UiFrame& f = Gather();
        for (std::size_t q = 0; q < f.QuadCount(); ++q) {
            if (ModeOf(f, q) == ModeType::RoundedRect) return (Corners(f, q).first.x + Corners(f, q).second.x) / 2;
        }
        return std::nullopt;
    };
    EXPECT_FALSE(caretX()) << "no caret until the field is edited";
    field->ActivateInputField();
    const UiFrame& f = Gather();
    ASSERT_EQ(f.QuadCount(), 4u) << "three glyphs and the caret";
    // Kept as a plain number because the call to caretX on the next line refills the frame behind
    // f.
    const float lastGlyphRight = Corners(f, 2).second.x;
    const auto atEnd = caretX();
    ASSERT_TRUE(atEnd);
    // The 12 pixels are slack: a glyph's quad need not end exactly where the next letter would
    // begin.
    EXPECT_GT(*atEnd, lastGlyphRight - 12) << "after the last letter";
    field->ProcessKey(engine::UIKey::Home);
    const auto atStart = caretX();
    ASSERT_TRUE(atStart);
    EXPECT_LT(*atStart, Corners(f, 0).first.x + 12) << "before the first letter";
    // With left alignment the text starts at the box's edge, 360 less half the width of 400.
    EXPECT_NEAR(*atStart, 360 - 200, 1.0f) << "at the left edge of the box";

    field->SetText("");
    EXPECT_TRUE(caretX()) << "an empty field shows its caret too";
    Frames(36);  // 0.6 s: the caret's off half
    EXPECT_FALSE(caretX());
    // Now 66 frames, or 1.1 s, have passed, and the caret is in its next visible half.
    Frames(30);
    EXPECT_TRUE(caretX());
}

TEST_F(UiTextGatherTest, WhatAnInputMethodComposesShowsLighterAndUnderlinedWithTheCaretAfterIt) {
    engine::Text* shown = Label("");
    shown->alignment = engine::TextAlignment::Left;
    shown->color = {0, 0, 0.5f, 1};
    auto* field = shown->GetGameObject()->AddComponent<engine::InputField>();
    field->textComponent.Reset(shown);
    field->SetText("ab");
    field->ActivateInputField();
    // Moves the caret before "ab", so that the composed letters go in at the front and the marked
    // part can be told from the rest.
    field->ProcessKey(engine::UIKey::Home);
    field->SetComposition("xy");  // shown "xyab", "xy" marked, the caret after it
    const UiFrame& f = Gather();
    ASSERT_EQ(f.QuadCount(), 6u) << "four glyphs, an underline, the caret over them";
    const Rgba plain = ToRgba(shown->color);
    // Halfway from the label's colour to white: 0 becomes 0.5 and 0.5 becomes 0.75, with the alpha
    // kept.
    const Rgba light = ToRgba(Color(0.5f, 0.5f, 0.75f, 1));
    EXPECT_EQ(ColorOf(f, 0), light);
    EXPECT_EQ(ColorOf(f, 1), light);
    EXPECT_EQ(ColorOf(f, 2), plain);
    EXPECT_EQ(ColorOf(f, 3), plain);
    // The underline runs under the marked glyphs only; the caret stands between them and "ab".
    const auto [lineMin, lineMax] = Corners(f, 4);
    // Quads 0 and 1 are "x" and "y", 2 and 3 are "a" and "b". The line must begin near "x", reach
    // past the start of "y" and end near the start of "a", each within 12 pixels.
    EXPECT_LT(lineMax.y - lineMin.y, 6.0f);
    EXPECT_LT(lineMin.x, Corners(f, 0).first.x + 12);
    EXPECT_LT(lineMax.x, Corners(f, 2).first.x + 12);
    EXPECT_GT(lineMax.x, Corners(f, 1).first.x + 12);
    const auto [caretMin, caretMax] = Corners(f, 5);
    const float caret = (caretMin.x + caretMax.x) / 2;
    // The caret stands at the underline's right end, so it follows the composed text and not the
    // position before it.
    EXPECT_NEAR(caret, lineMax.x, 1.5f);
    EXPECT_GT(caretMax.y - caretMin.y, 20.0f) << "a caret is tall, an underline flat";
}

TEST(UiFrameTest, BatchesSplitOnlyWhereTheGlyphPageChanges) {
    // The page counts for glyphs; the panels and pictures in these cases pass 0 and are free to
    // join the batch around them.
    struct Quad {
        bool glyph;
        std::uint32_t page;
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        std::vector<std::array<std::uint32_t, 3>> batches;  // page, first quad, count
    };
    // In the page change, the panel at 1 stays with page 0 and the glyph at 2 opens a batch for
    // page 1. The panel at 3 and the glyph at 4 stay in it, and the glyph at 5 goes back to page 0
    // in a third batch, because the drawing order must be kept. A batch without a glyph so far
    // takes the page of its first one.
    const Case cases[] = {
        {"panels and pictures alone", {{false, 0}, {false, 0}, {false, 0}}, {{0, 0, 3}}},
        {"text on one page among panels", {{false, 0}, {true, 2}, {false, 0}, {true, 2}}, {{2, 0, 4}}},
        {"a page change", {{true, 0}, {false, 0}, {true, 1}, {false, 0}, {true, 1}, {true, 0}}, {{0, 0, 2}, {1, 2, 3}, {0, 5, 1}}},
        {"panels before the first glyph join its page", {{false, 0}, {false, 0}, {true, 3}}, {{3, 0, 3}}},
    };
    for (const Case& test : cases) {
        UiFrame frame;
        for (const Quad& quad : test.quads) frame.AddQuad(quad.glyph, quad.page);
        std::vector<std::array<std::uint32_t, 3>> batches;
        for (const UiFrame::Batch& batch : frame.batches) batches.push_back({batch.glyphPage, batch.firstQuad, batch.quadCount});
        EXPECT_EQ(batches, test.batches) << test.name;
        EXPECT_EQ(frame.Count().uiDrawCalls, static_cast<int>(test.batches.size())) << test.name;
        // Two triangles make up each quad, whatever batch it lies in.
        EXPECT_EQ(frame.Count().uiTriangles, 2 * static_cast<std::int64_t>(test.quads.size())) << test.name;
        EXPECT_EQ(frame.Count().drawCalls, 0) << "the UI's draws are counted apart";
    }
}

TEST(UiFrameTest, ShadeRunsCutABatchWhereTheWayOfShadingChangesAndKeepTheOrder) {
    using Shade = UiFrame::ShadeType;
    using Mode = UiFrame::ModeType;
    struct Quad {
        Mode mode;
        float softness;
        float radialFill;
    };
    // Softness separates a soft rect from a sharp one, but leaves silhouettes and glyphs in their
    // own kinds. A radial fill below 1 sends a picture to the general program.
    constexpr Quad RECT{Mode::RoundedRect, 0, 1}, SOFT{Mode::RoundedRect, 4, 1}, PICTURE{Mode::Picture, 0, 1},
        SILHOUETTE{Mode::Silhouette, 3, 1}, GLYPH{Mode::Glyph, 0, 1}, BLURRED_GLYPH{Mode::Glyph, 2, 1},
        RADIAL{Mode::Picture, 0, 0.25f};
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        std::vector<std::tuple<Shade, std::uint32_t, std::uint32_t>> runs;  // shading, first quad, count
    };
    const Case cases[] = {
        {"one of each way", {SOFT, RECT, SILHOUETTE, PICTURE, GLYPH},
         {{Shade::SoftRect, 0, 1}, {Shade::Rect, 1, 1}, {Shade::Silhouette, 2, 1}, {Shade::Picture, 3, 1}, {Shade::Glyph, 4, 1}}},
        {"neighbours that shade alike share a run, a blurred glyph is a glyph",
         {RECT, RECT, GLYPH, BLURRED_GLYPH, GLYPH, RECT}, {{Shade::Rect, 0, 2}, {Shade::Glyph, 2, 3}, {Shade::Rect, 5, 1}}},
        {"a radial fill needs the general program", {PICTURE, RADIAL, PICTURE},
         {{Shade::Picture, 0, 1}, {Shade::Any, 1, 1}, {Shade::Picture, 2, 1}}},
    };
    for (const Case& test : cases) {
        UiFrame frame;
        for (const Quad& quad : test.quads) {
            UiFrame::Vertex* v = frame.AddQuad(quad.mode == Mode::Glyph);
            // The style goes on all four vertices: mode, softness and radial fill, in the order in
            // which the fixture's tests read them.
            for (int i = 0; i < 4; ++i) v[i].style = {static_cast<float>(quad.mode), quad.softness, quad.radialFill, 0};
        }
        // The mixed kinds still form a single batch; the runs divide that batch further and do not
        // add to the batches.
        ASSERT_EQ(frame.batches.size(), 1u) << test.name;
        // Starting with a stale entry shows that ShadeRuns replaces the list instead of adding to
        // it.
        std::vector<UiFrame::ShadeRun> runs{{Shade::Any, 9, 9}};  // left over from before: cleared
        frame.ShadeRuns(frame.batches[0], runs);
        std::vector<std::tuple<Shade, std::uint32_t, std::uint32_t>> got;
        for (const UiFrame::ShadeRun& run : runs) got.emplace_back(run.shade, run.firstQuad, run.quadCount);
        EXPECT_EQ(got, test.runs) << test.name;
    }
    // A later batch's runs start at its own first quad.
    UiFrame frame;
    // The two glyphs use different pages, which forces the second into a batch of its own starting
    // at quad 1.
    frame.AddQuad(true, 0);
    frame.AddQuad(true, 1)->style.x = static_cast<float>(Mode::Glyph);
    ASSERT_EQ(frame.batches.size(), 2u);
    std::vector<UiFrame::ShadeRun> runs;
    frame.ShadeRuns(frame.batches[1], runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].firstQuad, 1u);
    EXPECT_EQ(runs[0].quadCount, 1u);
}

// A picture drawn at its own size or larger is sampled from its full-size level alone; one drawn
// smaller keeps its mipmaps, however it is turned, and the window's scale counts.
TEST(UiFrameTest, APictureDrawnAtItsSizeOrLargerIsShadedApartFromAShrunkOne) {
    using Shade = UiFrame::ShadeType;
    engine::UiAtlas atlas(256, 256);
    // The paint function is empty because the picture's size and texture coordinates are what
    // count here, not its pixels.
    ASSERT_TRUE(atlas.Add("icon", {32, 32}, {}, [](engine::UiPainter&) {}));
    const engine::UiAtlas::Picture& icon = *atlas.Find("icon");
    struct Case {
        const char* name;
        float size;  // units of the screen, square
        float turn;  // radians
        float windowPixelsPerUnit;
        bool withAtlas;
        Shade shade;
    };
    // What counts is the drawn size in window pixels against the picture's 32: 16 units at 2
    // pixels each make 32 again, while 32 units at 0.5 make 16. A slight shrink to 29.5, about
    // 0.92 of the size, still counts as full size; a half does not.
    const Case cases[] = {
        {"at its size", 32, 0, 1, true, Shade::PictureAtSize},
        {"stretched", 80, 0, 1, true, Shade::PictureAtSize},
        {"a tenth smaller", 29.5f, 0, 1, true, Shade::PictureAtSize},
        {"at half its size", 16, 0, 1, true, Shade::Picture},
        {"turned, at its size", 32, 0.7f, 1, true, Shade::PictureAtSize},
        {"turned, at half its size", 16, 0.7f, 1, true, Shade::Picture},
        {"half size on a window of twice the pixels", 16, 0, 2, true, Shade::PictureAtSize},
        {"at its size on a window of half the pixels", 32, 0, 0.5f, true, Shade::Picture},
        {"with no atlas to measure against", 80, 0, 1, false, Shade::Picture},
    };
    for (const Case& test : cases) {
        UiFrame frame;
        frame.pictures = test.withAtlas ? &atlas : nullptr;
        UiFrame::Vertex* v = frame.AddQuad();
        // The quad is built from its two edge vectors, both as long as the case's size. Turned by
        // 0.7 at size 32, the upper edge spans only about 24.5 pixels horizontally, so measuring
        // along the axes would wrongly take it for a shrunk picture.
        const glm::vec2 across = glm::vec2(std::cos(test.turn), std::sin(test.turn)) * test.size;
        const glm::vec2 down(-across.y, across.x);
        // Corners and texture coordinates follow the same vertex order, so each corner of the quad
        // shows the matching corner of the picture.
        const glm::vec2 corners[4] = {{0, 0}, across, down, across + down};
        const glm::vec2 uvs[4] = {icon.uvMin, {icon.uvMax.x, icon.uvMin.y}, {icon.uvMin.x, icon.uvMax.y}, icon.uvMax};
        for (int i = 0; i < 4; ++i) {
            v[i].position = glm::vec2(100, 100) + corners[i];
            v[i].uv = uvs[i];
            v[i].style.x = static_cast<float>(ModeType::Picture);
        }
        EXPECT_EQ(frame.ShadeOf(0, test.windowPixelsPerUnit), test.shade) << test.name;
    }
}

TEST_F(UiTextGatherTest, AScreenOfPanelsPicturesAndTextIsOneDraw) {
    for (int i = 0; i < 6; ++i) {
        // Rows stand 60 apart and are 50 high, so they do not overlap. Each one adds a panel, a
        // picture and a text in turn, the mixture that would cost the most draws if a change of
        // kind cut the batch.
        Image* row = Colored("row", canvas, Color(0, 0, 0, 0.4f), {200, 200.0f + 60 * i}, {300, 50});
        row->cornerRadius = 25;
        Panel("dot", row->GetTransform(), {25, 25}, {30, 30})->sprite = "dot";
        auto* name = Node("name", row->GetTransform(), {150, 25}, {200, 40})->GetGameObject()->AddComponent<engine::Text>();
        name->SetText("Player " + std::to_string(i));
        name->fontSize = 26;
    }
    // One draw also needs the letters of all six names to lie on the same glyph page, since a
    // change of page would start a new batch.
    EXPECT_EQ(Gather().Count().uiDrawCalls, 1);
}

}  // namespace
