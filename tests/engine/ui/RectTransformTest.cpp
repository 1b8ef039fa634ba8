/*
 * Checks UI layout in canvas units, which start at the bottom-left corner: the canvas's fit to the
 * screen, the placing of nested rects, hit testing, and positions set directly. The expected
 * numbers assume the fixture's 720 x 1280 canvas. SetScreenSize changes static state, so a test
 * that resizes the screen leans on the fixture to put it back.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {
namespace {

using engine::RectTransform;
using engine::UIRect;

void ExpectRect(const UIRect& rect, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
    EXPECT_NEAR(rect.max.x, max.x, 1e-3f);
    EXPECT_NEAR(rect.max.y, max.y, 1e-3f);
}

class RectTransformTest : public UIFixture {};

TEST_F(RectTransformTest, CanvasMatchesWidthAndHeightHalfWayOnALogScale) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    const Case cases[] = {
        {{720, 1280}, 1.0f},
        {{1440, 2560}, 2.0f},
        {{1080, 1920}, 1.5f},
        {{1280, 720}, 1.0f},              // landscape: (1280/720 * 720/1280) ^ 0.5
        {{1440, 1280}, std::sqrt(2.0f)},  // twice as wide, as high
    };
    engine::Canvas* c = canvas->GetGameObject()->GetComponent<engine::Canvas>();
    for (const Case& test : cases) {
        engine::Canvas::SetScreenSize(test.screen);
        EXPECT_NEAR(c->ScaleFactor(), test.scale, 1e-4f) << test.screen.x << "x" << test.screen.y;
        // Dividing by the scale gives the canvas its size, so it stays 720 x 1280 only for screens
        // of that proportion: 1080 x 1920 over 1.5 does, 1280 x 720 over 1 does not.
        ExpectRect(canvas->GetWorldRect(), {0, 0}, test.screen / test.scale);
    }
    // Screen pixels run down from the top, canvas units up from the bottom.
    engine::Canvas::SetScreenSize({1080, 1920});
    const glm::vec2 topLeft = c->ScreenToCanvas({0, 0});
    EXPECT_NEAR(topLeft.y, 1280.0f, 1e-3f);
    const glm::vec2 back = c->CanvasToScreen(c->ScreenToCanvas({300, 450}));
    EXPECT_NEAR(back.x, 300.0f, 1e-3f);
    EXPECT_NEAR(back.y, 450.0f, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndScalePlaceNestedRects) {
    RectTransform* panel = Node("Panel", canvas, {360, 640}, {400, 200});
    ExpectRect(panel->GetWorldRect(), {160, 540}, {560, 740});

    RectTransform* inset = RectTransform::CreateNode("Inset", panel);
    inset->Stretch();
    // With stretched anchors the delta is relative to the parent: 20 less each way leaves a margin
    // of 10 per side.
    inset->sizeDelta = {-20, -20};
    ExpectRect(inset->GetWorldRect(), {170, 550}, {550, 730});

    // Pinned to the top-right corner by its own top-right pivot.
    RectTransform* badge = RectTransform::CreateNode("Badge", panel);
    badge->SetAnchors({1, 1}, {1, 1});
    badge->pivot = {1, 1};
    badge->anchoredPosition = {-10, -10};
    badge->sizeDelta = {50, 30};
    ExpectRect(badge->GetWorldRect(), {500, 700}, {550, 730});

    // Scaling the panel scales everything under it about the panel's pivot.
    panel->SetLocalScale({2, 0.5f, 1});
    ExpectRect(panel->GetWorldRect(), {-40, 590}, {760, 690});
    // Offsets from the panel's pivot (360, 640) are scaled: the left edge is 360 + 140 * 2 = 640,
    // the bottom edge 640 + 60 * 0.5 = 670.
    ExpectRect(badge->GetWorldRect(), {640, 670}, {740, 685});
    EXPECT_EQ(badge->Size(), glm::vec2(50, 30));
}

TEST_F(RectTransformTest, HitTestIsHalfOpenAndEmptyWhenScaledToZero) {
    RectTransform* rect = Node("Rect", canvas, {100, 100}, {100, 50});
    // The rect spans (50, 75) to (150, 125). Its minimum edges belong to it and its maximum edges
    // do not.
    EXPECT_TRUE(rect->Contains({50, 75}));
    EXPECT_TRUE(rect->Contains({149.9f, 124.9f}));
    EXPECT_FALSE(rect->Contains({150, 100}));
    EXPECT_FALSE(rect->Contains({100, 126}));
    rect->SetLocalScale(glm::vec3(0.0f));
    EXPECT_FALSE(rect->Contains({100, 100}));
}

TEST_F(RectTransformTest, CanvasAndScreenPositionsPutThePivotThere) {
    RectTransform* panel = Node("Panel", canvas, {360, 640}, {400, 400});
    panel->SetLocalScale({2, 2, 1});
    RectTransform* knob = RectTransform::CreateNode("Knob", panel);
    knob->SetAnchors({0, 1}, {0, 1});
    // The knob's anchor is the scaled panel's top-left corner, (-40, 1040). Reaching (100, 200)
    // takes a canvas offset of (140, -840), which is (70, -420) in the panel's units at scale 2.
    knob->SetCanvasPosition({100, 200});
    EXPECT_NEAR(knob->GetCanvasPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(knob->GetCanvasPosition().y, 200.0f, 1e-3f);

    knob->SetScreenPosition({30, 1280 - 40});
    EXPECT_NEAR(knob->GetCanvasPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(knob->GetCanvasPosition().y, 40.0f, 1e-3f);

    // The canvas itself fills the screen and does not move.
    canvas->SetCanvasPosition({5, 5});
    ExpectRect(canvas->GetWorldRect(), {0, 0}, {720, 1280});
}

}  // namespace
}  // namespace ui_test
