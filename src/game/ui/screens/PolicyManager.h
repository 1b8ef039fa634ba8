#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localization/DTextSource.h"
#include "game/ui/screens/PolicyView.h"
#include "game/ui/screens/PolicyViewStyle.h"

namespace fidgo {

// The consent gate of the first world: once per installation the player accepts the privacy
// policy; every later start, and every start with skipPolicy, goes straight on to the next world.
class PolicyManager : public engine::Component {
public:
    static constexpr const char* PREFS_KEY = "PrivacyPolicyAccepted";

    engine::Ref<DTextSource> textSource;
    engine::Ref<PolicyView> view;
    PolicyViewOrientation viewOrientation = PolicyViewOrientation::Portrait;
    std::string urlLink;
    PolicyTypeStyleEnum typeStyle = PolicyTypeStyleEnum::Light;
    bool skipPolicy = false;
    std::vector<PolicyViewStyle> styles;
    // The world that comes next in the build.
    std::string nextWorld;

    void AcceptPolicy();
    bool IsAccepted() const { return _accepted; }
    // The style of `type`, else the first one; a default style when the list is empty.
    static PolicyViewStyle ChooseStyle(const std::vector<PolicyViewStyle>& styles, PolicyTypeStyleEnum type);

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadNextWorld();

    bool _accepted = false;
};

}  // namespace fidgo
