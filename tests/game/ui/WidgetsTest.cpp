/*
 * Checks three small widgets on a bare canvas without any screens: a sliding banner, the toast and
 * the money label. Each test builds its widget by hand, sets it off and runs an exact number of
 * frames, then reads position, alpha or text. The timing checks rest on 60 frames to the second.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"
#include "game/profile/DataManager.h"
#include "game/ui/widgets/AppearObject.h"
#include "game/ui/widgets/CustomToast.h"
#include "game/ui/widgets/MoneyViewer.h"
#include "game/ui/widgets/ToastMessage.h"
#include "support/EngineFixture.h"

namespace game_ui_test {
namespace {

class WidgetsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = engine::RectTransform::CreateNode("Canvas");
        canvas->GetGameObject()->AddComponent<engine::Canvas>();
        Frames(1);
    }
    // Rounds to the nearest frame: 0.25 s gives 15 frames, 0.55 s gives 33.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::RectTransform* canvas = nullptr;
};

TEST_F(WidgetsTest, ABannerSlidesInRealTimeAndTakesTouchesAgainOnlyWhenFadedIn) {
    engine::RectTransform* node = engine::RectTransform::CreateNode("Banner", canvas);
    node->sizeDelta = {200, 100};
    node->GetGameObject()->AddComponent<engine::Image>();
    auto* group = node->GetGameObject()->AddComponent<engine::CanvasGroup>();
    auto* banner = node->GetGameObject()->AddComponent<fidgo::AppearObject>();
    std::vector<bool> told;
    banner->Init(0.5f, [&](bool shown) { told.push_back(shown); });
    banner->_showLocalPosition = {0, 0};
    banner->_hideLocalPosition = {0, 600};
    // Tests one fixed point, which the banner covers only in its shown position, so a miss can
    // mean either that it is away or that it takes no touches.
    const auto touchable = [&] { return engine::UIRaycaster::Raycast({360, 640}).graphic != nullptr; };

    banner->HideForce(true);
    EXPECT_EQ(node->anchoredPosition, glm::vec2(0, 600));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(told.empty()) << "a forced hide tells nobody";

    engine::Time::SetTimeScale(0.0f);  // real time: a stopped game still slides
    banner->Appear();
    Seconds(0.25f);
    // Half of the 0.5 s slide brings y from 600 to 300. One frame moves it by 20, so the tolerance
    // of 12 is less than a frame's travel.
    EXPECT_NEAR(node->anchoredPosition.y, 300.0f, 12.0f) << "linear";
    Seconds(0.3f);
    EXPECT_EQ(node->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(told, (std::vector<bool>{true}));
    EXPECT_FALSE(touchable()) << "Appear() leaves the alpha and the touches as they were";

    banner->Appear(true, true);
    Seconds(0.5f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(touchable());

    banner->Hide(true);
    // No frame has run since Hide(), so the banner is still in place and the miss comes from the
    // touches being off.
    EXPECT_FALSE(touchable()) << "stops taking touches at once";
    Seconds(0.55f);
    EXPECT_EQ(node->anchoredPosition, glm::vec2(0, 600));
    EXPECT_EQ(group->alpha, 0.0f);
    banner->Appear();
    Seconds(0.55f);
    EXPECT_EQ(node->anchoredPosition, glm::vec2(0, 0));
    EXPECT_FALSE(touchable()) << "back in place, but it takes touches again only after Appear(true, ...)";
    // The second true comes from Appear(true, true) on a banner already in place: a repeated
    // appear reports again.
    EXPECT_EQ(told, (std::vector<bool>{true, true, false, true}));
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(WidgetsTest, ASecondToastRestartsTheFirstWithItsText) {
    engine::RectTransform* node = engine::RectTransform::CreateNode("Toast", canvas);
    auto* toast = node->GetGameObject()->AddComponent<fidgo::CustomToast>();
    toast->canvasGroup = node->GetGameObject()->AddComponent<engine::CanvasGroup>();
    toast->text = engine::RectTransform::CreateNode("Text", node)->GetGameObject()->AddComponent<engine::Text>();
    Frames(1);
    EXPECT_EQ(toast->canvasGroup->alpha, 0.0f) << "hidden from the start";

    fidgo::ToastMessage::ShowCustom("first");
    Seconds(0.3f);
    EXPECT_EQ(toast->canvasGroup->alpha, 1.0f);
    fidgo::ToastMessage::ShowCustom("second");
    EXPECT_EQ(toast->text->GetText(), "second");
    EXPECT_EQ(toast->canvasGroup->alpha, 0.0f) << "restarted from transparent";
    // At this check the second toast is 1.0 s old and the first would be 1.3 s old. A toast is
    // gone by 1.25 s, as the next check shows, so full alpha here proves that the first one's fade
    // was dropped.
    Seconds(0.2f + 0.8f);
    EXPECT_EQ(toast->canvasGroup->alpha, 1.0f) << "the first one's fade-out never comes";
    Seconds(0.25f);
    EXPECT_EQ(toast->canvasGroup->alpha, 0.0f);

    engine::GameObject::Destroy(node->GetGameObject());
    // Lets the destruction take effect; the call after it has no toast to reach and only has to
    // return normally.
    Frames(1);
    fidgo::ToastMessage::ShowCustom("nobody to show it");  // a world without a toast
}

TEST_F(WidgetsTest, AFastMoneyLabelJumpsAndALeftViewerHearsNoMore) {
    engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    fidgo::DataManager* data = fidgo::DataManager::Instance();
    data->Init("MainProfile", false, nullptr, "EN");
    Frames(1);
    data->SetMoney(999);
    // The viewer is a plain local and not a component, so the test calls Init() and OnDestroy()
    // itself.
    fidgo::MoneyViewer fast;
    fast.moneyText = engine::RectTransform::CreateNode("Money", canvas)->GetGameObject()->AddComponent<engine::Text>();
    fast._isFastCounter = true;
    fast.Init();
    EXPECT_EQ(fast.moneyText->GetText(), "999");
    data->AddMoney(1);
    // 999 plus 1 reaches 1000, where the label changes to the short form. No frame runs in
    // between, so the fast counter does not count up.
    EXPECT_EQ(fast.moneyText->GetText(), "1.00K");
    fast.OnDestroy();
    // The profile goes to 2000, but after OnDestroy() both the label and ShownMoney() stay at
    // 1000.
    data->AddMoney(1000);
    EXPECT_EQ(fast.moneyText->GetText(), "1.00K");
    EXPECT_EQ(fast.ShownMoney(), 1000);
}

}  // namespace
}  // namespace game_ui_test
