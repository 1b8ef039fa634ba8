/*
 * Mirrors the top inset of engine::SafeArea into one number, read once in Awake and again at each
 * change.
 */
#include "game/services/SafeAreaZone.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/SafeArea.h"

namespace fidgo {

void SafeAreaZone::Awake() {
    engine::Engine::Current().MarkPersistent(*GetGameObject());
    const engine::SafeArea::Insets insets = engine::SafeArea::Get();
    if (insets.top != 0) AddSafeAreaZone(insets.top);
    // No zero check here: the size already starts at 0, but a later change back to 0 has to be
    // stored.
    engine::SafeArea::Changed().Add(this, [this] { AddSafeAreaZone(engine::SafeArea::Get().top); });
}

void SafeAreaZone::AddSafeAreaZone(float size) {
    _sizeSafeArea = size;
    engine::Log::Infof("Safe area ={}", size);
}

}  // namespace fidgo
