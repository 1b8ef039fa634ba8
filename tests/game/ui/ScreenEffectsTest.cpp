/*
 * Runs one screen for each combination of effect, canvas group and panel through appearing, fading
 * and being interrupted, and checks which value moves and where it ends. The ROWS table is both
 * the source of the screens, through templates registered in SetUp, and the list of expectations,
 * so a row's index is also its screen's index. Tests move time in whole frames, with six frames as
 * the middle of an effect and EFFECT_FRAMES as safely past its end. They also count the EndEffect
 * calls, which depend on the row and not just on the effect having finished.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game_ui_test {
namespace {

using Effect = fidgo::GUIScreen::EffectType;
using fidgo::ScreenLayer;

// One setup and its expectation: the effect used both ways, whether the node gets a canvas group
// and an inner panel, and how many EndEffect calls one completed appear brings.
struct Row {
    const char* name;
    Effect effect;
    bool group;
    bool panel;
    int endEffects;
};

// The order matters, since screens are found by index and some tests name rows by number. Only the
// rows whose effect has its own target, a group with a panel or a panel to scale, expect an
// EndEffect call.
const Row ROWS[] = {
    {"none", Effect::None, false, false, 0},
    {"alpha with group and panel", Effect::Alpha, true, true, 1},
    {"alpha of the screen's graphics", Effect::Alpha, false, false, 0},
    {"scale of the panel", Effect::Scale, false, true, 1},
    {"scale of the screen", Effect::Scale, false, false, 0},
};

// One screen per row, each with an image on its node at alpha 0.5.
class ScreenEffectsTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        for (const Row& row : ROWS) {
            // The row is captured by value, because the template keeps this function and runs it
            // later, when the screen is built.
            AddTemplate<ScreenA>(row.name, ScreenLayer::Main, 0, [row](fidgo::GUIScreen& screen, engine::RectTransform& node) {
                screen.appearEffect = screen.fadeEffect = row.effect;
                // Half transparent on purpose: an image left alone stays at 0.5, while one driven
                // by the alpha effect ends at 1, so the two can be told apart.
                node.GetGameObject()->AddComponent<engine::Image>()->color.a = 0.5f;
                if (row.group) screen.canvasGroup = node.GetGameObject()->AddComponent<engine::CanvasGroup>();
                if (row.panel) {
                    engine::RectTransform* panel = engine::RectTransform::CreateNode("Panel", &node);
                    screen.panelScreenTransform = panel;
                }
            });
        }
        // Start() hands the collected templates to the controller, so it has to come after the
        // loop.
        Start();
    }
    // The index is the row's distance from the start of ROWS, so the argument must be a reference
    // into that array; a copy of a row would give a meaningless result.
    ScreenA* ScreenOf(const Row& row) const {
        return As<ScreenA>(static_cast<std::size_t>(&row - ROWS));
    }
    static float Alpha(const fidgo::GUIScreen& screen) { return screen.GetComponent<engine::Image>()->color.a; }
    static float NodeScale(const fidgo::GUIScreen& screen) { return screen.GetTransform()->GetLocalScale().x; }
    static float PanelScale(const fidgo::GUIScreen& screen) { return screen.panelScreenTransform->GetLocalScale().x; }
    static bool Active(const fidgo::GUIScreen& screen) { return screen.GetGameObject()->IsActiveSelf(); }
};

TEST_F(ScreenEffectsTest, EveryRowEndsInItsStateAndCallsEndEffectOnlyWhereItShould) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.name);
        ScreenA* screen = ScreenOf(row);
        controller->ShowScreen(screen, false);
        EXPECT_TRUE(Active(*screen));
        // No frame has run yet, so showing must itself set the starting value of 0; otherwise the
        // full-size or opaque screen would flash up first.
        if (row.effect == Effect::Scale) { EXPECT_EQ(row.panel ? PanelScale(*screen) : NodeScale(*screen), 0.0f); }
        if (row.effect == Effect::Alpha) { EXPECT_EQ(row.group ? screen->canvasGroup->alpha : Alpha(*screen), 0.0f); }

        Frames(6);  // half way: out-expo only where named, the default out-quad elsewhere
        // Six frames are 0.1 s of the 0.2 s effect. Half way, out-expo gives 1 - 2^-5 = 0.96875
        // and out-quad gives 1 - 0.5 * 0.5 = 0.75.
        if (row.effect == Effect::Scale && !row.panel) { EXPECT_NEAR(NodeScale(*screen), 0.96875f, 1e-3f); }
        if (row.effect == Effect::Scale && row.panel) { EXPECT_NEAR(PanelScale(*screen), 0.75f, 1e-3f); }
        if (row.effect == Effect::Alpha && row.group) { EXPECT_NEAR(screen->canvasGroup->alpha, 0.75f, 1e-3f); }

        Frames(EFFECT_FRAMES);
        EXPECT_TRUE(screen->IsShowed());
        EXPECT_EQ(screen->calls.endEffect, row.endEffects);
        EXPECT_EQ(NodeScale(*screen), 1.0f);
        if (row.panel) { EXPECT_EQ(PanelScale(*screen), 1.0f); }
        if (row.panel) { EXPECT_TRUE(screen->panelScreenTransform->GetGameObject()->IsActiveSelf()); }
        if (row.group) { EXPECT_EQ(screen->canvasGroup->alpha, 1.0f); }
        // Without a group the effect drives the image itself and ends at full alpha, not at the
        // 0.5 it had before; with a group the image keeps its 0.5.
        EXPECT_EQ(Alpha(*screen), row.effect == Effect::Alpha && !row.group ? 1.0f : 0.5f);

        controller->HideScreen(screen);
        EXPECT_EQ(screen->calls.hide, 1);
        // Without an effect the screen goes inactive within the call; with one it stays active
        // until the fade has run.
        EXPECT_EQ(Active(*screen), row.effect != Effect::None);
        // With both a group and a panel, the panel is switched off at once while the group is
        // still fading.
        if (row.group && row.panel) { EXPECT_FALSE(screen->panelScreenTransform->GetGameObject()->IsActiveSelf()); }
        Frames(EFFECT_FRAMES);
        EXPECT_FALSE(Active(*screen));
        // The count is unchanged, so a completed fade brings no EndEffect call.
        EXPECT_EQ(screen->calls.endEffect, row.endEffects);
        if (row.group) { EXPECT_EQ(screen->canvasGroup->alpha, 0.0f); }
        if (row.effect == Effect::Alpha && !row.group) { EXPECT_EQ(Alpha(*screen), 0.0f); }
        if (row.effect == Effect::Scale) { EXPECT_EQ(row.panel ? PanelScale(*screen) : NodeScale(*screen), 0.0f); }
    }
}

TEST_F(ScreenEffectsTest, TheScaleAppearStopsAShrinkingPanel) {
    ScreenA* screen = ScreenOf(ROWS[3]);
    controller->ShowScreen(screen, false);
    Frames(EFFECT_FRAMES);
    controller->HideScreen(screen);
    Frames(6);
    // Half way through the out-quad shrink, 1 - 0.75 = 0.25 of the size is left.
    EXPECT_NEAR(PanelScale(*screen), 0.25f, 1e-3f);
    controller->ShowScreen(screen, false);
    // The new appear starts over from 0 instead of growing on from 0.25. A single remaining tween
    // proves that the two are not both writing the panel's scale.
    EXPECT_EQ(PanelScale(*screen), 0.0f);
    EXPECT_EQ(Engine().Tweens().Count(), 1u) << "the shrink was stopped";
    Frames(EFFECT_FRAMES);
    EXPECT_TRUE(Active(*screen));
    EXPECT_EQ(PanelScale(*screen), 1.0f);
    EXPECT_EQ(screen->calls.endEffect, 2);
}

// Keys would otherwise find the buttons of a screen while it fades out; shown again, it takes
// presses from the start of its appear.
TEST_F(ScreenEffectsTest, AScreenOnItsWayOutTakesNoPresses) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.name);
        ScreenA* screen = ScreenOf(row);
        auto* button = screen->GetGameObject()->AddComponent<engine::Button>();
        controller->ShowScreen(screen, false);
        Frames(EFFECT_FRAMES);
        EXPECT_TRUE(button->IsInteractable());
        controller->HideScreen(screen);
        Frames(1);
        EXPECT_EQ(Active(*screen), row.effect != Effect::None);
        EXPECT_FALSE(button->IsInteractable());
        controller->ShowScreen(screen, false);
        // Checked without running a frame, so showing the screen has to make it pressable
        // immediately.
        EXPECT_TRUE(button->IsInteractable());
    }
}

// A screen shown again during its fade stays up; one hidden during its appear goes away without
// the appear's end.
TEST_F(ScreenEffectsTest, AnEffectOvertakenByTheOppositeOneLeavesTheLaterState) {
    // The row without an effect has nothing to overtake, and the scaled panel is covered by the
    // test above.
    for (const Row* row : {&ROWS[1], &ROWS[2], &ROWS[4]}) {
        SCOPED_TRACE(row->name);
        ScreenA* screen = ScreenOf(*row);
        controller->ShowScreen(screen, false);
        Frames(3);
        controller->HideScreen(screen);
        Frames(EFFECT_FRAMES);
        EXPECT_FALSE(Active(*screen));
        // The appear was cut off after 3 of its 12 frames, so its end must not be reported, not
        // even after the fade has finished.
        EXPECT_EQ(screen->calls.endEffect, 0);

        controller->ShowScreen(screen, false);
        Frames(EFFECT_FRAMES);
        controller->HideScreen(screen);
        Frames(3);
        controller->ShowScreen(screen, false);
        Frames(EFFECT_FRAMES);
        EXPECT_TRUE(Active(*screen));
        EXPECT_TRUE(screen->IsShowed());
        EXPECT_EQ(NodeScale(*screen), 1.0f);
        if (row->group) { EXPECT_EQ(screen->canvasGroup->alpha, 1.0f); }
        if (!row->group) { EXPECT_EQ(Alpha(*screen), row->effect == Effect::Alpha ? 1.0f : 0.5f); }
        // Two later appears ran to their end, the one before the second hide and the one that
        // overtook it, hence twice the row's count.
        EXPECT_EQ(screen->calls.endEffect, row->endEffects * 2);
    }
}

}  // namespace
}  // namespace game_ui_test
