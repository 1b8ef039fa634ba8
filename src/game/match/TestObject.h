#pragma once

#include <optional>

#include "game/match/WorldObject.h"

namespace engine {
class Rigidbody;
}

namespace fidgo {

// A target for trying shoves out: reports itself as a bot, so landing characters never pop it,
// and a push-form hit changes its body's velocity at once by Direction x Force (mass ignored).
class TestObject : public WorldObject {
public:
    fidgo::TypeObject GetTypeObject() override { return fidgo::TypeObject::AI; }
    std::optional<InfoDamage> GetDamage(const InfoAttack& attackInfo) override;

    // Development aid: logs, as an error entry, "A= " and the angle in degrees between the
    // player character's forward direction and this object's. Nothing without a player.
    void Fix();

    engine::Rigidbody* _rigidbody = nullptr;
    // Read by nothing; kept with the data.
    float ForceMove = 2;
};

}  // namespace fidgo
