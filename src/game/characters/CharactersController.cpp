/*
 * Keeps the register of characters in play and answers questions about it: who the player is,
 * which bot is nearest, who is still alive. The register holds engine::Ref entries that can
 * outlive their characters, so the queries resolve each entry and skip those that give null.
 * Update walks the same register during play to feed distances to the characters that ask for
 * them.
 */
#include "game/characters/CharactersController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/bots/AI.h"
#include "game/core/GameManager.h"

namespace fidgo {
namespace {

// Clock sums drift by a few ulps; three frame times must not read as slightly fewer.
constexpr double TIME_EPSILON = 1e-6;

glm::vec3 PositionOf(IDamageReceiver& receiver) { return receiver.Transform()->GetPosition(); }

}  // namespace

void CharactersController::Init(CameraController*, std::shared_ptr<const CharactersConfig> charactersConfig,
                                std::shared_ptr<const fidgo::PlayerConfig> playerConfig) {
    _charactersConfig = std::move(charactersConfig);
    _playerConfig = std::move(playerConfig);
}

void CharactersController::AddCharacter(IDamageReceiver* character) {
    if (character == nullptr) return;
    // Registering a character twice would make it count twice in the searches and in the distance
    // feed.
    const bool registered = std::any_of(_characters.begin(), _characters.end(),
                                        [character](const engine::Ref<IDamageReceiver>& ref) { return ref == character; });
    if (registered) return;
    _characters.emplace_back(character);
    // The player is remembered apart from the list; a later Player registration replaces the
    // earlier one.
    if (character->GetTypeObject() == TypeObject::Player) _player = character;
}

void CharactersController::RemoveBehaviour(IDamageReceiver* character, bool needDestroy) {
    if (character == nullptr) return;
    // Only the list entry goes: _player is left as it is, even when the player is the one removed.
    std::erase_if(_characters, [character](const engine::Ref<IDamageReceiver>& ref) { return ref == character; });
    if (needDestroy) engine::GameObject::Destroy(character->Transform()->GetGameObject());
}

void CharactersController::ClearCharacters() {
    IDamageReceiver* player = _player.Get();
    // Characters() returns a separate vector, so RemoveBehaviour can erase from _characters
    // without upsetting this loop.
    for (IDamageReceiver* character : Characters()) {
        if (character != player) RemoveBehaviour(character, true);
    }
}

void CharactersController::StartGame() {
    for (IDamageReceiver* character : Characters()) {
        if (character->GetTypeObject() != TypeObject::AI) continue;
        if (AI* bot = character->Transform()->GetGameObject()->GetComponent<AI>()) bot->StartGame();
    }
}

bool CharactersController::TryGetNearNpc(const glm::vec3& targetPosition, IDamageReceiver*& npcPresenter,
                                         float& minDistance) const {
    // -1 means nothing found yet. Real distances are never negative, so the sign alone tells the
    // first candidate and, at the end, whether there was one.
    minDistance = -1;
    npcPresenter = nullptr;
    for (IDamageReceiver* character : Characters()) {
        if (character->GetTypeObject() == TypeObject::Player || character->IsDead()) continue;
        const float distance = glm::distance(PositionOf(*character), targetPosition);
        // Strict: of two bots at the same distance the earlier one stays.
        if (minDistance < 0 || distance < minDistance) {
            minDistance = distance;
            npcPresenter = character;
        }
    }
    return minDistance >= 0;
}

bool CharactersController::TryGetNearNpcPosition(const glm::vec3& targetPosition, glm::vec3& nearPosition) const {
    IDamageReceiver* npc = nullptr;
    float distance = 0;
    if (TryGetNearNpc(targetPosition, npc, distance)) {
        nearPosition = PositionOf(*npc);
        return true;
    }
    // Zero is also a possible real position, so callers must go by the returned bool.
    nearPosition = glm::vec3(0.0f);
    return false;
}

IDamageReceiver* CharactersController::Player() const { return _player.Get(); }

// Counts only entries that still resolve: with a gone character followed by two live ones, index 1
// gives the second live one. The order matches Characters(), without building a vector.
IDamageReceiver* CharactersController::LiveCharacter(std::size_t index) const {
    for (const auto& ref : _characters) {
        IDamageReceiver* character = ref.Get();
        if (character == nullptr) continue;
        if (index == 0) return character;
        --index;
    }
    return nullptr;
}

std::vector<IDamageReceiver*> CharactersController::Characters() const {
    std::vector<IDamageReceiver*> live;
    live.reserve(_characters.size());
    for (const auto& ref : _characters) {
        if (IDamageReceiver* character = ref.Get()) live.push_back(character);
    }
    return live;
}

// The distance feed: every three frame times of play, each live character hears its distance to
// every other live one (each pair twice, once to each side), as they all stand when it starts.
void CharactersController::Update() {
    if (!GameManager::IsAwake() || GameManager::Instance()->CurrentStateGame() != StateGameEnum::Game) return;
    const double now = engine::Time::TimeAsDouble();
    // At 0.02 seconds a frame the feed waits for 0.06 seconds, and a sum that comes out at
    // 0.0599999 still passes thanks to the epsilon.
    if (now - _lastUpdateTime < 3.0 * engine::Time::DeltaTime() - TIME_EPSILON) return;

    // Stamped before looking for listeners, so with none the scan still runs only at this
    // interval.
    _lastUpdateTime = now;
    _live.clear();
    bool anyListens = false;
    for (const auto& ref : _characters) {
        IDamageReceiver* character = ref.Get();
        if (character == nullptr || character->IsDead()) continue;
        const bool listens = character->HearsDistances();
        anyListens = anyListens || listens;
        // The position is a placeholder, filled in below only if someone listens.
        _live.push_back({character, glm::vec3(0.0f), listens});
    }
    if (!anyListens) return;
    for (Placed& placed : _live) placed.position = PositionOf(*placed.character);
    // Non-listeners are skipped as receivers but still count as the other side, so a listener
    // hears about them too.
    for (const Placed& a : _live) {
        if (!a.listens) continue;
        for (const Placed& b : _live) {
            // Entries are told apart by their address in _live, which keeps a character from
            // hearing its distance to itself.
            if (&b != &a) a.character->UpdateDistance(glm::distance(a.position, b.position), b.character);
        }
    }
}

}  // namespace fidgo
