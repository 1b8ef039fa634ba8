#pragma once

#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "game/match/OwnerLookDeal.h"

namespace fidgo {

class CharactersController;
class LevelController;
class Location;
class PlayerConfig;
struct MatchSetup;

// Builds the arena of a match: places the level's location, rebuilds its navigation surface,
// colours its parts and bubbles, then spawns the player and the bots over the next frames.
class SpawnController : public engine::Component {
public:
    // Takes the colours, the player's configuration, the roster and the level controller from the
    // match's set-up, builds the arena and starts spawning the characters.
    void Init(const MatchSetup& match);
    fidgo::Location* CurrentLocation() const { return _currentLocation.Get(); }
    // Moves the player to the location's first spawn point (where it started).
    void SetRandomSpawnPlayer();

    // The next bot's look (colour and owner pattern) from this match's deal of the nickname
    // palette (OwnerLookDeal): no colour repeats while the palette lasts.
    OwnerLookDeal::Look DealOwnerLook();
    // The colour of the next look dealt.
    engine::Color GetNickNameColor() { return DealOwnerLook().color; }
    // Whether this match's bubbles show their owners' patterns: when its bots outnumber the
    // palette, or when the player wants them always (OwnerPatternPreference).
    bool ShowsOwnerPatterns() const;
    // True once the characters and the score records exist.
    bool IsSpawned() const { return _spawned; }

    engine::Transform* _spawnCharacterPositionTransform = nullptr;
    engine::Transform* _spawnWorldPositionTransform = nullptr;

    static constexpr float SPAWN_TURN_DEGREES = 21.0f;

private:
    void GeneratePlatform();
    engine::Routine CreateCharacters();

    engine::Ref<fidgo::Location> _currentLocation;
    std::shared_ptr<const ColorLevelInforationConfig> _colorLevelInforationConfig;
    std::shared_ptr<const PlayerConfig> _playerConfig;
    engine::Ref<CharactersController> _charactersController;
    engine::Ref<LevelController> _levelController;
    bool _spawned = false;
    // This match's deal of the nickname palette, made at the first bot.
    std::optional<OwnerLookDeal> _deal;
};

}  // namespace fidgo
