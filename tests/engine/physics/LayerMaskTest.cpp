/*
 * Checks the two-way mapping between layer names and numbers, and the masks built from them,
 * including names and numbers that do not exist.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "support/LogCapture.h"

namespace {

using engine::LayerMask;

TEST(LayerMaskTest, NamesMapToLayersAndMasks) {
    testing_support::LogCapture logs;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    LayerMask::SetLayerName(8, "Fidgo");
    LayerMask::SetLayerName(9, "Character");
    EXPECT_EQ(LayerMask::NameToLayer("Fidgo"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Character");
    EXPECT_EQ(LayerMask::GetMask({"Fidgo", "Character"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(LayerMask::GetMask({"Fidgo", "Nowhere"}), 1u << 8);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Layers run from 0 to 31, one per bit of the mask, so 32 is the first number too high.
    LayerMask::SetLayerName(32, "Beyond");
    EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);
    EXPECT_EQ(LayerMask::Of(31), 1u << 31);
    EXPECT_EQ(LayerMask::Of(-1), 0u);
    EXPECT_EQ(logs.CountLevel(engine::Log::Level::Warning), 1);
    EXPECT_EQ(logs.CountLevel(engine::Log::Level::Error), 1);
    // The names are static state shared with other tests in the process, so the test takes its own
    // out again.
    LayerMask::SetLayerName(8, "");
    LayerMask::SetLayerName(9, "");
    EXPECT_EQ(LayerMask::NameToLayer("Fidgo"), -1);
}

}  // namespace
