#pragma once

#include "engine/core/Component.h"
#include "game/match/IDamageReceiver.h"

namespace fidgo {

// The base component of plain hittable objects, with overridable defaults: a bubble-type object
// that ignores hits.
class WorldObject : public engine::Component, public IDamageReceiver {
public:
    fidgo::TypeObject GetTypeObject() override { return fidgo::TypeObject::Fidgo; }
    std::optional<InfoDamage> GetDamage(const InfoAttack&) override { return std::nullopt; }
    engine::Transform* Transform() override { return GetTransform(); }
    bool IsDead() override { return false; }
    void UpdateDistance(float, IDamageReceiver*) override {}
    bool HearsDistances() const override { return false; }
};

}  // namespace fidgo
