/*
 * Checks UI fades, moves and kills by stepping frames and reading the values midway and at the
 * end. The tweens last 0.2 seconds, which is 12 frames at the 60 per second these tests run at, so
 * six frames reach the halfway point of a linear ease.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

namespace ui_test {
namespace {

using engine::UITweens;

class UITweensTest : public UIFixture {};

TEST_F(UITweensTest, GroupAlphaMultipliesDownAndFades) {
    engine::RectTransform* panel = Node("panel", canvas, {360, 640}, {200, 200});
    engine::Image* image = Panel("image", panel, {100, 100}, {50, 50});
    image->color.a = 0.5f;
    auto* outer = canvas->GetGameObject()->AddComponent<engine::CanvasGroup>();
    auto* inner = panel->GetGameObject()->AddComponent<engine::CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.0f;
    UITweens::Fade(*inner, 1.0f, 0.2f).SetEase(engine::Ease::Linear);
    Frames(6);
    EXPECT_NEAR(inner->alpha, 0.5f, 1e-4f);
    // The image's own alpha counts along with both groups above it: 0.5 * 0.5 * 0.5 = 0.125
    // halfway, then 0.5 * 1 * 0.5 = 0.25.
    EXPECT_NEAR(image->InheritedAlpha(), 0.125f, 1e-4f);
    Frames(6);
    EXPECT_FLOAT_EQ(image->InheritedAlpha(), 0.25f);
}

TEST_F(UITweensTest, GraphicsUnderANodeFadeFromTheirOwnAlphas) {
    engine::Image* panel = Panel("panel", canvas, {360, 640}, {200, 200});
    engine::Image* hidden = Panel("hidden", panel->GetTransform(), {100, 100}, {50, 50});
    hidden->GetGameObject()->SetActive(false);
    panel->color.a = 0.8f;
    hidden->color.a = 0.4f;
    bool done = false;
    UITweens::FadeGraphics(*panel->GetTransform(), 0.0f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([&] { done = true; });
    Frames(6);
    // Each graphic fades from its own start, so 0.8 and 0.4 are both halved, and the inactive one
    // is not skipped.
    EXPECT_NEAR(panel->color.a, 0.4f, 1e-4f);
    EXPECT_NEAR(hidden->color.a, 0.2f, 1e-4f);
    Frames(6);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(hidden->color.a, 0.0f);
    UITweens::SetGraphicsAlpha(*panel->GetTransform(), 1.0f);
    EXPECT_FLOAT_EQ(hidden->color.a, 1.0f);
}

TEST_F(UITweensTest, KillingARectStopsItsTweensWhereTheyAre) {
    engine::RectTransform* rect = Node("rect", canvas, {0, 0}, {10, 10});
    bool completed = false;
    UITweens::AnchorMove(*rect, {100, 0}, 0.2f).SetEase(engine::Ease::Linear).OnComplete([&] { completed = true; });
    engine::Tweens::Scale(*rect, 0.0f, 0.2f).SetEase(engine::Ease::Linear);
    engine::Image* image = rect->GetGameObject()->AddComponent<engine::Image>();
    UITweens::Fade(*image, 0.0f, 0.2f);
    Frames(6);
    // Kill counts by target: the move and the scale belong to the rect, while the fade belongs to
    // the image, although both share one object.
    EXPECT_EQ(UITweens::Kill(*rect), 2);
    EXPECT_EQ(UITweens::Kill(*image), 1);
    // Twelve more frames would have finished any tween still running.
    Frames(12);
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect->GetLocalScale().x, 0.5f, 1e-3f);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace ui_test
