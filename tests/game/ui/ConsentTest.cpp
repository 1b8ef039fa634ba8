/*
 * Drives the consent screen from loading its world to the move into the game world, and checks the
 * choice of texts and styles separately. The fixture installs a silent sound player, an English
 * device language and a URL opener that records addresses, then registers the real consent world
 * next to a game world that only counts its builds. Open loads the consent world and runs one
 * frame, after which a test acts on the PolicyView it finds there. Acceptance lives in the
 * preferences under PolicyManager::PREFS_KEY, and nextWorldBuilt shows whether control has moved
 * on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/ui/RichText.h"
#include "game/content/ConsentWorld.h"
#include "game/content/Worlds.h"
#include "game/localization/DTextSource.h"
#include "game/ui/screens/PolicyManager.h"
#include "game/ui/screens/PolicyView.h"
#include "support/EngineFixture.h"

namespace game_ui_test {
namespace {

using fidgo::PolicyManager;
using fidgo::PolicyView;

TEST(PolicyTextTest, TheLinkStandsFirstInKoreanAndJapaneseAndLastElsewhere) {
    struct Case {
        const char* code;
        const char* plain;
    };
    // Japanese joins the link and the main text without a space; the other languages put one
    // between them.
    const Case cases[] = {{"KO", "Policy Main"}, {"JP", "PolicyMain"}, {"EN", "Main Policy"},
                          {"RU", "Main Policy"}, {"PT", "Main Policy"}, {"DE", "Main Policy"}};
    for (const Case& c : cases) {
        const std::string markup = PolicyView::MainText(c.code, "Policy", "Main", "https://example.org/p");
        engine::RichText label;
        label.SetText(markup);
        EXPECT_EQ(label.PlainText(), c.plain) << c.code;
        const auto runs = engine::RichText::Parse(markup);
        // The link's place among the runs depends on the language, so it is searched for by its
        // non-empty link field.
        const auto link = std::find_if(runs.begin(), runs.end(), [](const auto& run) { return !run.link.empty(); });
        // An assertion rather than an expectation, because the lines below dereference the
        // iterator.
        ASSERT_NE(link, runs.end()) << c.code;
        EXPECT_EQ(link->text, "Policy");
        EXPECT_EQ(link->link, "https://example.org/p");
        ASSERT_TRUE(link->color.has_value());
        EXPECT_NEAR(link->color->b, 1.0f, 1e-3f);
        EXPECT_NEAR(link->color->g, 0.6f, 1e-3f);
    }
}

class ConsentTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
        engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
        // The opener captures this fixture and is held by the static Device interface, so TearDown
        // has to replace it before the fixture is destroyed.
        engine::Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Engine().RegisterWorld(fidgo::Worlds::CONSENT, &fidgo::ConsentWorld::Build);
        Engine().RegisterWorld(fidgo::Worlds::GAME, [this] { ++nextWorldBuilt; });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Device::ClearLanguageOverride();
        engine::Device::SetUrlOpener({});
        engine::Device::ClearAllowedHosts();
    }
    void Open() {
        Engine().LoadWorldNow(fidgo::Worlds::CONSENT);
        Frames(1);
    }
    // Looked up on each call, so no pointer is kept from one world to the next.
    PolicyView* View() { return engine::FindObjectOfType<PolicyView>(); }

    std::vector<std::string> opened;
    int nextWorldBuilt = 0;
};

TEST_F(ConsentTest, AFreshInstallationAsksOnceAndGoesOnWhenAccepted) {
    Open();
    ASSERT_NE(View(), nullptr);
    fidgo::PolicyWindow* window = View()->window.Get();
    ASSERT_EQ(window, View()->windowPortrait.Get()) << "the data asks for the portrait layout";
    EXPECT_TRUE(window->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(View()->windowLandscape->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(window->headerText->GetText(), "Privacy Policy");
    EXPECT_EQ(window->okText->GetText(), "OK");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this greeting.
    EXPECT_EQ(window->mainText->PlainText().rfind("Welcome to Fidgo Arena!", 0), 0u);
    EXPECT_EQ(window->windowImage->color, engine::Color(1, 1, 1, 1)) << "the light style";

    // It fades in over the data's transition time.
    const float fade = View()->transitionsDuration;
    EXPECT_LT(View()->transitionCanvas->alpha, 0.1f);
    // Seconds times 60 frames, plus two frames of margin: a fade of 0.5 s would run 32 frames.
    Frames(static_cast<int>(fade * 60.0f) + 2);
    EXPECT_EQ(View()->transitionCanvas->alpha, 1.0f);

    // The data's own address opens; no other host does.
    window->mainText->onLinkClick.Invoke("https://fidgoarena.games/privacy");
    window->mainText->onLinkClick.Invoke("https://example.com/");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://fidgoarena.games/privacy"}));
    EXPECT_EQ(nextWorldBuilt, 0);

    // The click stores the acceptance at once, but the next world is built only in the frame that
    // follows.
    window->okButton->Click();
    EXPECT_EQ(engine::Preferences::GetInt(PolicyManager::PREFS_KEY), 1);
    Frames(1);
    EXPECT_EQ(nextWorldBuilt, 1);
}

TEST_F(ConsentTest, OnceAcceptedEveryStartGoesStraightOn) {
    engine::Preferences::SetInt(PolicyManager::PREFS_KEY, 1);
    // Loaded without Open, because the canvas has to be read before the first frame, which already
    // moves on to the game world.
    Engine().LoadWorldNow(fidgo::Worlds::CONSENT);
    EXPECT_EQ(View()->transitionCanvas->alpha, 0.0f) << "never seen";
    Frames(1);
    EXPECT_EQ(nextWorldBuilt, 1);
}

TEST_F(ConsentTest, TheDeviceLanguageChoosesTheLayoutAndTheTexts) {
    PolicyView codes;
    EXPECT_EQ(codes.CodeOf(engine::SystemLanguage::Korean), "KO");
    EXPECT_EQ(codes.CodeOf(engine::SystemLanguage::Japanese), "JP");
    EXPECT_EQ(codes.CodeOf(engine::SystemLanguage::French), "EN");
    EXPECT_EQ(codes.CodeOf(engine::SystemLanguage::Unknown), "EN");

    // Replaces the English set in SetUp and has to come before the world is loaded.
    engine::Device::SetLanguageOverride(engine::SystemLanguage::Japanese);
    Open();
    fidgo::PolicyWindow* window = View()->window.Get();
    EXPECT_EQ(View()->language, "JP");
    EXPECT_EQ(window->mainText->PlainText().rfind("プライバシーポリシー", 0), 0u) << "the link first";
    EXPECT_EQ(window->okText->GetText(), "同意する");
}

TEST(PolicyStyleTest, TheWantedStyleElseTheFirst) {
    // The two text colours, red and green, tell which style was returned.
    fidgo::PolicyViewStyle dark, light;
    dark.typeStyle = fidgo::PolicyTypeStyleEnum::Dark;
    dark.okTextColor = engine::Color(1, 0, 0);
    light.typeStyle = fidgo::PolicyTypeStyleEnum::Light;
    light.okTextColor = engine::Color(0, 1, 0);
    EXPECT_EQ(PolicyManager::ChooseStyle({dark, light}, fidgo::PolicyTypeStyleEnum::Light).okTextColor, light.okTextColor);
    EXPECT_EQ(PolicyManager::ChooseStyle({dark}, fidgo::PolicyTypeStyleEnum::Light).okTextColor, dark.okTextColor);
    // With an empty list the result is a default style of type Light, even though Dark was asked
    // for.
    EXPECT_EQ(PolicyManager::ChooseStyle({}, fidgo::PolicyTypeStyleEnum::Dark).typeStyle, fidgo::PolicyTypeStyleEnum::Light);
}

}  // namespace
}  // namespace game_ui_test
