/*
 * Checks that SafeAreaZone holds the last size given to it, whether by a direct call or by the
 * platform's top inset. The zone takes the inset current at its creation and then follows each
 * change. Insets are global state, so they have to be put back to zero after use.
 */
#include <gtest/gtest.h>

#include "engine/device/SafeArea.h"
#include "game/services/SafeAreaZone.h"
#include "support/EngineFixture.h"

namespace {

using fidgo::SafeAreaZone;

class SafeAreaZoneTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        // Done after the engine has gone down, so that the next test starts without insets.
        engine::SafeArea::Set({});
    }
};

TEST_F(SafeAreaZoneTest, TheSizeIsZeroUntilGivenAndEachCallReplacesIt) {
    SafeAreaZone* zone = SafeAreaZone::Instance();
    EXPECT_EQ(zone->SizeSafeArea(), 0.0f);
    EXPECT_EQ(Logs().CountContaining("Safe area"), 0);
    for (const float size : {88.0f, 12.5f, 0.0f, 132.0f}) {
        zone->AddSafeAreaZone(size);
        EXPECT_EQ(zone->SizeSafeArea(), size);
    }
    // Sizes are logged without trailing zeros: 88.0 as 88, but 12.5 in full.
    EXPECT_EQ(Logs().Count("Safe area =88"), 1);
    EXPECT_EQ(Logs().Count("Safe area =12.5"), 1);
    EXPECT_EQ(Logs().Count("Safe area =132"), 1);
}

TEST_F(SafeAreaZoneTest, ThePlatformsTopInsetFeedsItAtCreationAndOnEveryChange) {
    engine::SafeArea::Set({.top = 96, .bottom = 40});
    SafeAreaZone* zone = SafeAreaZone::Instance();
    EXPECT_EQ(zone->SizeSafeArea(), 96.0f);
    engine::SafeArea::Set({.top = 60, .bottom = 40});
    // Only the top inset counts; the bottom stays at 40 throughout.
    EXPECT_EQ(zone->SizeSafeArea(), 60.0f);
    // The zone outlives world loads; once destroyed, a change finds nothing to feed.
    Engine().LoadWorldNow("test");
    EXPECT_EQ(SafeAreaZone::Instance(), zone);
    engine::GameObject::Destroy(zone->GetGameObject());
    Frames(1);
    engine::SafeArea::Set({.top = 10, .bottom = 0});
    EXPECT_FALSE(SafeAreaZone::IsAwake());
}

TEST(SafeAreaTest, NegativeInsetsCountAsNone) {
    engine::SafeArea::Set({.top = -5, .bottom = 30});
    EXPECT_EQ(engine::SafeArea::Get(), (engine::SafeArea::Insets{.top = 0, .bottom = 30}));
    // This test has no fixture to reset the insets for it.
    engine::SafeArea::Set({});
}

}  // namespace
