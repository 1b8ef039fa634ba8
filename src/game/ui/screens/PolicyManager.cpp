/*
 * Reads the stored consent in Awake() and moves on to the next world if it is given or skipped.
 * Otherwise the window set up in Start() calls AcceptPolicy(), which stores the consent and takes
 * the same way on.
 */
#include "game/ui/screens/PolicyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Preferences.h"

namespace fidgo {

PolicyViewStyle PolicyManager::ChooseStyle(const std::vector<PolicyViewStyle>& styles, PolicyTypeStyleEnum type) {
    for (const PolicyViewStyle& style : styles) {
        // The first match wins when a type is listed twice.
        if (style.typeStyle == type) return style;
    }
    return styles.empty() ? PolicyViewStyle{} : styles.front();
}

void PolicyManager::Awake() {
    _accepted = engine::Preferences::GetInt(PREFS_KEY, 0) == 1;
    // Skipping stores nothing, so the consent is still open once skipPolicy is off.
    if (skipPolicy || _accepted) LoadNextWorld();
}

void PolicyManager::Start() {
    PolicyView* policyView = view.Get();
    DTextSource* source = textSource.Get();
    if (policyView == nullptr || source == nullptr) {
        engine::Log::Error("PolicyManager: the consent window or its texts are missing");
        return;
    }
    policyView->Init(viewOrientation, ChooseStyle(styles, typeStyle), urlLink, *source);
    const engine::Ref<PolicyManager> self(this);
    // The view keeps this callback, so it checks that the manager still exists.
    policyView->OnUserAcceptsPolicy = [self] {
        if (self) self->AcceptPolicy();
    };
}

void PolicyManager::AcceptPolicy() {
    engine::Preferences::SetInt(PREFS_KEY, 1);
    _accepted = true;
    LoadNextWorld();
}

void PolicyManager::LoadNextWorld() {
    if (nextWorld.empty()) {
        engine::Log::Error("PolicyManager: no world follows the consent");
        return;
    }
    engine::Engine::Current().LoadWorld(nextWorld);
}

}  // namespace fidgo
