#include "game/services/SafeAreaZone.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/device/SafeArea.h"

namespace fidgo {

void SafeAreaZone::Awake() {
    engine::Engine::Current().MarkPersistent(*GetGameObject());
    const engine::SafeArea::Insets insets = engine::SafeArea::Get();
    if (insets.top != 0) AddSafeAreaZone(insets.top);
    _subscription = engine::SafeArea::Changed().Add([self = engine::Ref<SafeAreaZone>(this)] {
        if (self) self->AddSafeAreaZone(engine::SafeArea::Get().top);
    });
}

void SafeAreaZone::OnDestroy() { engine::SafeArea::Changed().Remove(_subscription); }

void SafeAreaZone::AddSafeAreaZone(float size) {
    _sizeSafeArea = size;
    engine::Log::Infof("Safe area ={}", size);
}

}  // namespace fidgo
