#include "game/match/SpawnController.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/bots/AIConfig.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/characters/PlayerConfig.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/LevelController.h"
#include "game/match/Location.h"
#include "game/skins/UtilityDG.h"

namespace fidgo {

void SpawnController::Init(std::shared_ptr<const ColorLevelInforationConfig> colorLevelInforationConfig) {
    _colorLevelInforationConfig = std::move(colorLevelInforationConfig);
    _spawned = false;
    GeneratePlatform();
    StartRoutine(CreateCharacters());
}

void SpawnController::GeneratePlatform() {
    FidgoGame* game = FidgoGame::Instance();
    LevelController* levels = game->LevelController();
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
        if (colorIndex >= sets.size()) colorIndex = 0;
        const ColorLevel& set = sets[colorIndex];
        part.SetColor(set.MainColor());
        for (FidgoObject* fidgo : part.FidgosList()) {
            fidgo->Init([levels] { levels->RecalculateScore(); }, resetTime, set.FidgoColor());
        }
        ++colorIndex;
    }
}

engine::Routine SpawnController::CreateCharacters() {
    Location* location = _currentLocation.Get();
    if (location == nullptr) co_return;
    std::vector<engine::Transform*>& spawnPoints = location->SpawnPointsTransform();
    UtilityDG::Shuffle(spawnPoints);
    co_await engine::NextFrame();

    FidgoGame* game = FidgoGame::Instance();
    CharactersController* roster = game->CharactersController();
    roster->ClearCharacters();
    std::size_t index = 0;
    const CharactersInfo* playerEntry = roster->CharacterConfig()->Find(TypeObject::Player);
    co_await engine::NextFrame();

    auto spawn = [&](const CharactersInfo& entry, const CharacterConfig* config, bool isBot) {
        engine::Transform* point = spawnPoints[std::min(index, spawnPoints.size() - 1)];
        engine::GameObject* object = engine::Templates::Instantiate(entry.ObjectCharacter().Name(), point->GetPosition(),
                                                                    glm::quat(1, 0, 0, 0), _spawnCharacterPositionTransform);
        Character* character = object ? object->GetComponent<Character>() : nullptr;
        if (character == nullptr) {
            engine::Log::Errorf("Character template '{}' cannot be built", entry.ObjectCharacter().Name());
            return;
        }
        if (isBot) object->SetName("BOT_" + std::to_string(index));
        object->GetTransform()->Rotate({0, SPAWN_TURN_DEGREES, 0});
        character->Init(config, static_cast<int>(index));
        ++index;
    };

    if (playerEntry != nullptr && !spawnPoints.empty()) spawn(*playerEntry, game->PlayerConfig(), false);
    co_await engine::NextFrame();

    const CharactersInfo* botEntry = roster->CharacterConfig()->Find(TypeObject::AI);
    if (botEntry != nullptr) {
        for (const auto& config : game->LevelController()->CurrentLevelData().AiConfigs()) {
            if (index >= spawnPoints.size()) break;
            spawn(*botEntry, config.get(), true);
        }
    }
    co_await engine::NextFrame();

    game->LevelController()->CreateScore();
    _spawned = true;
}

void SpawnController::SetRandomSpawnPlayer() {
    Location* location = _currentLocation.Get();
    IDamageReceiver* player = FidgoGame::Instance()->CharactersController()->Player();
    if (location == nullptr || player == nullptr || location->SpawnPointsTransform().empty()) return;
    player->Transform()->SetPosition(location->SpawnPointsTransform().front()->GetPosition());
}

engine::Color SpawnController::GetNickNameColor() const {
    std::vector<engine::Color> colors = _colorLevelInforationConfig->NickNameColors();
    UtilityDG::Shuffle(colors);
    return colors.front();
}

}  // namespace fidgo
