/*
 * Drives the quit dialog through the back key and its two buttons, on a controller that is given
 * just a menu screen and the dialog. The fixture builds both templates, starts the controller and
 * shows the menu; the tests then advance frames by hand. The dialog stops the global time scale
 * and plays its open sound when its appear effect ends, so the checks depend on how many frames
 * ran between two inputs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/screens/ScreenMessageExit.h"

namespace game_ui_test {
namespace {

using fidgo::ScreenLayer;
using fidgo::ScreenMessageExit;
using Strings = std::vector<std::string>;

class ScreenMessageExitTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        AddTemplate<ScreenA>("Menu", ScreenLayer::Main, 0, [](fidgo::GUIScreen& screen, engine::RectTransform&) {
            static_cast<ScreenA&>(screen).defaultBack = true;
        });
        AddTemplate<ScreenMessageExit>("Exit", ScreenLayer::Message, 0, [](fidgo::GUIScreen& screen, engine::RectTransform& node) {
            auto& exit = static_cast<ScreenMessageExit&>(screen);
            exit.appearEffect = exit.fadeEffect = fidgo::GUIScreen::EffectType::Scale;
            engine::RectTransform* panel = engine::RectTransform::CreateNode("Panel", &node);
            exit.panelScreenTransform = panel;
            exit.yesButton = engine::RectTransform::CreateNode("Yes", panel)->GetGameObject()->AddComponent<engine::Button>();
            exit.noButton = engine::RectTransform::CreateNode("No", panel)->GetGameObject()->AddComponent<engine::Button>();
            exit.buttonClickAudioClip = engine::AudioClip("click");
            exit.openScreenAudioClip = engine::AudioClip("open");
        });
        // Both templates are added before Start(), so the controller has its screens when the
        // dialog is looked up.
        Start();
        exit = controller->FoundScreen<ScreenMessageExit>();
        controller->ShowScreen<ScreenA>(false);
    }
    ScreenMessageExit* exit = nullptr;
};

TEST_F(ScreenMessageExitTest, TheBackKeyOpensItAndTheGameStandsStillUntilItCloses) {
    PressBack();
    EXPECT_TRUE(exit->IsShowed());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "not before the appear effect ends";
    Frames(EFFECT_FRAMES);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(sounds->PlayedSounds(), (Strings{"open"}));

    // Topmost now, it answers the back key by closing itself.
    PressBack();
    // Time runs again as soon as closing begins; only the check that the object is switched off
    // waits for the fade's frames.
    EXPECT_FALSE(exit->IsShowed());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(sounds->PlayedSounds(), (Strings{"open", "click"}));
    Frames(EFFECT_FRAMES);
    EXPECT_FALSE(exit->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(controller->FoundScreen<ScreenA>()->IsShowed());
}

TEST_F(ScreenMessageExitTest, ClosedBeforeItsAppearEndsItLeavesTimeRunning) {
    PressBack();
    // Three frames fall short of the appear effect, so neither the stop nor the open sound has
    // come yet. Running EFFECT_FRAMES after the close shows that the abandoned effect does not
    // stop time later.
    Frames(3);
    PressBack();
    Frames(EFFECT_FRAMES);
    EXPECT_FALSE(exit->IsShowed());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(sounds->PlayedSounds(), (Strings{"click"}));
}

TEST_F(ScreenMessageExitTest, NoClosesAndYesQuits) {
    controller->ShowScreen(exit, false);
    Frames(EFFECT_FRAMES);
    exit->noButton->Click();
    EXPECT_FALSE(exit->IsShowed());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Engine().IsQuitRequested());

    controller->ShowScreen(exit, false);
    // No frame runs between showing and clicking: a quit request does not wait for the appear
    // effect.
    exit->yesButton->Click();
    EXPECT_TRUE(Engine().IsQuitRequested());
}

}  // namespace
}  // namespace game_ui_test
