/*
 * Sets up a match in two stages. Init builds the location, its navigation surface and its colours
 * in one go, then starts a routine that spawns the player, the bots and the score records with a
 * frame's wait between the steps. The routine and SetRandomSpawnPlayer share the location's
 * shuffled spawn point list, while owner looks come from a deal that is made on first demand and
 * dropped by the next Init.
 */
#include "game/match/SpawnController.h"

#include <algorithm>
#include <cassert>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/bots/AIConfig.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/characters/PlayerConfig.h"
#include "game/match/FidgoObject.h"
#include "game/match/LevelController.h"
#include "game/match/Location.h"
#include "game/match/MatchSetup.h"
#include "game/match/OwnerPatternPreference.h"
#include "game/skins/UtilityDG.h"

namespace fidgo {

void SpawnController::Init(const MatchSetup& match) {
    _colorLevelInforationConfig = match.colorLevelInforationConfig;
    _playerConfig = match.playerConfig;
    _charactersController = match.charactersController;
    _levelController = match.levelController;
    _spawned = false;
    // Dropping the old deal makes the next DealOwnerLook shuffle the palette afresh for this
    // match.
    _deal.reset();
    GeneratePlatform();
    StartRoutine(CreateCharacters());
}

void SpawnController::GeneratePlatform() {
    LevelController* levels = _levelController.Get();
    assert(levels != nullptr && "the arena is built for a level");
    // A location that still exists is reused; it is only coloured and given its navigation surface
    // again.
    if (!_currentLocation) {
        const std::string& name = levels->CurrentLevelData().Location();
        engine::GameObject* object = engine::Templates::Instantiate(name, _spawnWorldPositionTransform);
        Location* location = object ? object->GetComponent<Location>() : nullptr;
        if (location == nullptr) {
            engine::Log::Errorf("Location '{}' cannot be built", name);
            return;
        }
        _currentLocation = location;
    }
    Location* location = _currentLocation.Get();
    if (engine::NavMeshSurface* surface = location->CurrentPlatformSurface()) surface->BuildNavMesh();

    const std::vector<ColorLevel> sets = _colorLevelInforationConfig->RandomColorLevel();
    const float resetTime = levels->CurrentLevelData().ResetTimeFidgo();
    std::size_t colorIndex = 0;
    for (LocationPart& part : location->LocationParts()) {
        // The colour sets wrap round when there are more parts than sets: with 3 sets, parts 0 to
        // 4 take sets 0, 1, 2, 0, 1.
        if (colorIndex >= sets.size()) colorIndex = 0;
        const ColorLevel& set = sets[colorIndex];
        part.SetColor(set.MainColor());
        for (FidgoObject* fidgo : part.FidgosList()) {
            fidgo->Init(levels, [levels] { levels->RecalculateScore(); }, resetTime, set.FidgoColor());
        }
        ++colorIndex;
    }
}

engine::Routine SpawnController::CreateCharacters() {
    // The routine spans frames: every step reaches the arena and its partners through their
    // handles again.
    Location* location = _currentLocation.Get();
    if (location == nullptr) co_return;
    // Shuffled once, before anyone spawns; the player then takes the front point, which
    // SetRandomSpawnPlayer returns to.
    UtilityDG::Shuffle(location->SpawnPointsTransform());
    co_await engine::NextFrame();

    if (!_charactersController || !_levelController) co_return;
    _charactersController->ClearCharacters();
    // Lives in the routine's frame, so the lambda's reference to it stays valid across the waits.
    std::size_t index = 0;
    co_await engine::NextFrame();

    // False once the spawn points are used up (or the arena is gone).
    auto spawn = [this, &index](TypeObject type, const CharacterConfig* config) {
        Location* arena = _currentLocation.Get();
        CharactersController* roster = _charactersController.Get();
        if (arena == nullptr || roster == nullptr || index >= arena->SpawnPointsTransform().size()) return false;
        const CharactersInfo* entry = roster->CharacterConfig()->Find(type);
        if (entry == nullptr) return false;
        engine::Transform* point = arena->SpawnPointsTransform()[index];
        engine::GameObject* object = engine::Templates::Instantiate(entry->ObjectCharacter().Name(), point->GetPosition(),
                                                                    glm::quat(1, 0, 0, 0), _spawnCharacterPositionTransform);
        Character* character = object ? object->GetComponent<Character>() : nullptr;
        if (character == nullptr) {
            engine::Log::Errorf("Character template '{}' cannot be built", entry->ObjectCharacter().Name());
            // The index is not advanced, so the next character gets this spawn point, and true
            // lets the bot loop go on.
            return true;
        }
        // The number is the spawn index: with the player on point 0, the first bot is BOT_1.
        if (type == TypeObject::AI) object->SetName("BOT_" + std::to_string(index));
        object->GetTransform()->Rotate({0, SPAWN_TURN_DEGREES, 0});
        character->Init(config, static_cast<int>(index));
        ++index;
        return true;
    };

    spawn(TypeObject::Player, _playerConfig.get());
    co_await engine::NextFrame();

    if (LevelController* levels = _levelController.Get()) {
        for (const auto& config : levels->CurrentLevelData().AiConfigs()) {
            // With 5 spawn points and 6 bot configurations, the player takes point 0, four bots
            // take points 1 to 4 and the last two configurations are left out.
            if (!spawn(TypeObject::AI, config.get())) break;
        }
    }
    co_await engine::NextFrame();

    if (LevelController* levels = _levelController.Get()) levels->CreateScore();
    // Set last, so the early exits above leave IsSpawned false.
    _spawned = true;
}

void SpawnController::SetRandomSpawnPlayer() {
    Location* location = _currentLocation.Get();
    CharactersController* roster = _charactersController.Get();
    IDamageReceiver* player = roster != nullptr ? roster->Player() : nullptr;
    if (location == nullptr || player == nullptr || location->SpawnPointsTransform().empty()) return;
    player->Transform()->SetPosition(location->SpawnPointsTransform().front()->GetPosition());
}

OwnerLookDeal::Look SpawnController::DealOwnerLook() {
    if (!_deal) _deal.emplace(_colorLevelInforationConfig->NickNameColors());
    return _deal->Next();
}

bool SpawnController::ShowsOwnerPatterns() const {
    if (OwnerPatternPreference::IsAlwaysOn()) return true;
    const LevelController* levels = _levelController.Get();
    // Counts the configured bots, not the spawned ones, so the answer does not depend on how far
    // CreateCharacters has got.
    const std::size_t bots = levels != nullptr ? levels->CurrentLevelData().AiConfigs().size() : 0;
    // Strictly more: with 8 colours, 8 bots show no patterns, but 9 do, since one colour must then
    // repeat.
    return bots > _colorLevelInforationConfig->NickNameColors().size();
}

}  // namespace fidgo
