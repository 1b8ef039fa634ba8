/*
 * Answers a hit by shoving its own body and returns no damage record; apart from that, it can log
 * how far its facing differs from the player's.
 */
#include "game/match/TestObject.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharactersController.h"
#include "game/match/FidgoGame.h"

namespace fidgo {

std::optional<InfoDamage> TestObject::GetDamage(const InfoAttack& attackInfo) {
    if (_rigidbody != nullptr) _rigidbody->AddForce(attackInfo.Direction() * attackInfo.Force(), engine::ForceMode::VelocityChange);
    // Empty even after a shove, so the attacker's side gets nothing back to tell that the hit
    // landed.
    return std::nullopt;
}

void TestObject::Fix() {
    if (!FidgoGame::IsAwake()) return;
    fidgo::CharactersController* roster = FidgoGame::Instance()->CharactersController();
    IDamageReceiver* player = roster != nullptr ? roster->Player() : nullptr;
    if (player == nullptr || player->Transform() == nullptr) return;
    const float angle = engine::Angle(player->Transform()->Forward(), GetTransform()->Forward());
    engine::Log::Errorf("A= {}", angle);
}

}  // namespace fidgo
