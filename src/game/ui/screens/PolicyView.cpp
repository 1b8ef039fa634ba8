/*
 * Fills one of two consent layouts with localized text and a clickable policy link, then fades it
 * in. Init picks the layout into window, styles it, and stores the language code that MainText
 * uses for word order. It then fills the parts that exist, and activates the layout last. The
 * accept button forwards to OnUserAcceptsPolicy, while Update raises the alpha of transitionCanvas
 * frame by frame, independently of Init.
 */
#include "game/ui/screens/PolicyView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/localization/DTextSource.h"

namespace fidgo {

PolicyView::PolicyView()
    : _SystemLanguagesToCodes{{engine::SystemLanguage::English, "EN"}, {engine::SystemLanguage::Russian, "RU"},
                              {engine::SystemLanguage::Japanese, "JP"}, {engine::SystemLanguage::German, "DE"},
                              {engine::SystemLanguage::Portuguese, "PT"}, {engine::SystemLanguage::Korean, "KO"}} {}

std::string PolicyView::CodeOf(engine::SystemLanguage deviceLanguage) const {
    const auto found = _SystemLanguagesToCodes.find(deviceLanguage);
    if (found == _SystemLanguagesToCodes.end() || found->second.empty()) return DEFAULT_LANGUAGE_CODE;
    return found->second;
}

std::string PolicyView::MainText(const std::string& code, const std::string& policy, const std::string& main,
                                 const std::string& url) {
    // The address goes into the link tag unescaped, so it must not contain characters that would
    // end the tag. The colour tag sits inside the link, so only the policy words are tinted.
    const std::string link = "<link=" + url + "><" + LINK_COLOR + ">" + policy + "</color></link>";
    if (code == "KO") return link + " " + main;
    if (code == "JP") return link + main;
    return main + " " + link;
}

void PolicyView::Init(PolicyViewOrientation orientation, const PolicyViewStyle& viewStyle, const std::string& urlLink,
                      DTextSource& textSource) {
    if (orientation == PolicyViewOrientation::Landscape) {
        window = windowLandscape;
    } else if (orientation == PolicyViewOrientation::Portrait) {
        window = windowPortrait;
    }
    // An orientation outside the two known values keeps the window chosen earlier, which may be
    // null. The language is still stored in that case, before the early return.
    PolicyWindow* shown = window.Get();
    if (shown != nullptr) shown->SetStyle(viewStyle);
    language = CodeOf(engine::Device::Language());
    if (shown == nullptr) return;

    if (engine::Text* header = shown->headerText.Get()) header->SetText(textSource.GetLocalText("header_text"));
    if (engine::RichText* main = shown->mainText.Get()) {
        main->SetText(MainText(language, textSource.GetLocalText("main_text_policy"), textSource.GetLocalText("main_text"), urlLink));
    }
    if (engine::Text* ok = shown->okText.Get()) ok->SetText(textSource.GetLocalText("button_ok"));
    if (engine::Button* button = shown->okButton.Get()) {
        // Clearing first keeps a repeated Init from stacking handlers, which would report one tap
        // several times.
        button->RemoveAllListeners();
        button->onClick.Add(this, [this] {
            if (OnUserAcceptsPolicy) OnUserAcceptsPolicy();
        });
    }
    shown->GetGameObject()->SetActive(true);
}

void PolicyView::Update() {
    engine::CanvasGroup* group = transitionCanvas.Get();
    if (group == nullptr || group->alpha >= 1.0f) return;
    // A duration of 0.5 s and a frame of 0.1 s give a step of 0.2, so a fade from 0 takes about
    // five frames. A zero or negative duration gives a step of 1, which finishes in one frame and
    // avoids dividing by zero.
    const float step = transitionsDuration > 0 ? engine::Time::DeltaTime() / transitionsDuration : 1.0f;
    group->alpha = std::clamp(group->alpha + step, 0.0f, 1.0f);
}

}  // namespace fidgo
