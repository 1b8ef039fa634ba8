#pragma once

#include <optional>

#include "game/match/InfoAttack.h"
#include "game/match/InfoDamage.h"
#include "game/match/TypeObject.h"

namespace engine {
class Transform;
}

namespace fidgo {

// Everything in the arena that can be hit, popped or tracked as a participant.
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
    virtual fidgo::TypeObject GetTypeObject() = 0;
    // Delivers a hit; the receiver may answer with a record.
    virtual std::optional<InfoDamage> GetDamage(const InfoAttack& attackInfo) = 0;
    virtual engine::Transform* Transform() = 0;
    virtual bool IsDead() = 0;
    virtual void UpdateDistance(float distance, IDamageReceiver* otherReceiver) = 0;
    // Whether UpdateDistance does anything: the roster's distance feed passes over receivers
    // that ignore it.
    virtual bool HearsDistances() const { return true; }
};

}  // namespace fidgo
