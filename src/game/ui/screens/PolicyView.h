#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/device/SystemLanguage.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/screens/PolicyViewStyle.h"
#include "game/ui/screens/PolicyWindow.h"

namespace fidgo {

class DTextSource;

// The consent window: it fills one of its two layouts from the consent's text table, with the
// policy's address as a tappable span of the main text, and fades in.
class PolicyView : public engine::Component {
public:
    static constexpr const char* DEFAULT_LANGUAGE_CODE = "EN";
    static constexpr const char* LINK_COLOR = "#0099ff";

    PolicyView();

    std::string language;
    engine::Ref<PolicyWindow> windowLandscape;
    engine::Ref<PolicyWindow> windowPortrait;
    engine::Ref<PolicyWindow> window;
    std::function<void()> OnUserAcceptsPolicy;
    engine::Ref<engine::CanvasGroup> transitionCanvas;
    float transitionsDuration = 0.5f;

    void Init(PolicyViewOrientation orientation, const PolicyViewStyle& viewStyle, const std::string& urlLink,
              DTextSource& textSource);

    // The main text's markup for a language code: the link first in Korean (then a space) and
    // Japanese, last (after a space) otherwise.
    static std::string MainText(const std::string& code, const std::string& policy, const std::string& main,
                                const std::string& url);
    // The code of a device language; "EN" for one the consent has no layout for.
    std::string CodeOf(engine::SystemLanguage deviceLanguage) const;

protected:
    void Update() override;

private:
    const std::map<engine::SystemLanguage, std::string> _SystemLanguagesToCodes;
};

}  // namespace fidgo
