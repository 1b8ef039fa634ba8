#pragma once

namespace engine {
struct VideoBreakLook;
}

namespace fidgo {

class AdsController;
class RewardedAdsController;

// The rewarded videos of the run: the video service brought up in the game's look and words,
// the AdsController with its test video panel on "AdCanvas", and the RewardedAdsController,
// both filled from their data ("AdsController", "RewardedAdsController"). Made once by the
// first world; a later world finds them alive and adds nothing.
class AdsObjects {
public:
    static void Build();

    // The video break in the game's colours, pictures and words.
    static engine::VideoBreakLook BreakLook();
    // Fields from the data; a missing or bad file is logged and leaves the fields as they are.
    static void Read(AdsController& ads);
    static void Read(RewardedAdsController& rewarded);
};

}  // namespace fidgo
