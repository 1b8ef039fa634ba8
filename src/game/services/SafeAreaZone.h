#pragma once

#include "game/core/Singleton.h"

namespace fidgo {

// Keeps the size of the screen's safe-area inset at the top (the notch), in pixels. The
// platform's safe area (engine::SafeArea) feeds it at creation and on every change. Nothing in
// the game reads it yet. Survives world loads.
class SafeAreaZone : public Singleton<SafeAreaZone> {
public:
    // Replaces the size and logs it.
    void AddSafeAreaZone(float size);
    // The last size given; 0 until one is.
    float SizeSafeArea() const { return _sizeSafeArea; }

protected:
    void Awake() override;

private:
    float _sizeSafeArea = 0;
};

}  // namespace fidgo
