#pragma once

#include "engine/assets/ConfigReader.h"

namespace fidgo {

class PolicyManager;
class PolicyView;

// The first world, "consent": the privacy-policy window over the sky. Once the policy is
// accepted (or at once, when it was accepted before) the next world of the build opens.
class ConsentWorld {
public:
    static constexpr const char* ASSET_NAME = "PolicyManager";
    static constexpr const char* TEXTS = "PolicyLocalization";

    static void Build();
    // The manager's and the view's settings as the data gives them.
    static bool Read(const engine::ConfigReader& reader, PolicyManager& manager, PolicyView& view);
};

}  // namespace fidgo
