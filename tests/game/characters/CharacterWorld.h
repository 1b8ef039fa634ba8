#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/bots/AIConfig.h"
#include "game/characters/Character.h"
#include "game/characters/PlayerConfig.h"
#include "game/core/StateGameEnum.h"
#include "game/match/FidgoObject.h"
#include "support/EngineFixture.h"

namespace engine {
class Camera;
class GameObject;
class Joystick;
}  // namespace engine

namespace fidgo {
class CharactersController;
class ColorLevelInforationConfig;
class FidgoGame;
class InputsController;
class LevelController;
class Location;
class Player;
class ScreenGame;
class SkinsConfig;
}  // namespace fidgo

// The arena the character tests play in: a headless engine with physics, the match controller
// and its controllers, a screen manager holding the in-match screen and a joystick, a main
// camera at the play offset looking along +z, and a small
// location (a flat static platform whose top is at y = 0, spawn points and bubbles) spawned by
// the game's own spawn routine from the test templates below.
//
// Templates (registered in SetUp, names in the constants):
//  - PLAYER_TEMPLATE: a Player with a capsule body standing on its origin, a ground-checker
//    trigger at the feet, a trigger relay around the body, an animator, a name label, the two
//    skin holders and PlayerMove / PlayerJump / PlayerInputs / PlayerAnim / Push.
//  - BOT_TEMPLATE: the same body around a TestBot (a Character of type AI that records the
//    distances it is told and counts as dead while its object is inactive).
//  - SKIN_TEMPLATE: a Skin with a main part, a skeleton and a broken part.
//  - LOCATION_TEMPLATE: built from `match` (see MatchSetup).
// Other suites (bots) register their own bot template and name it in MatchSetup::botTemplate.
namespace character_test {

inline constexpr const char* PLAYER_TEMPLATE = "TestPlayer";
inline constexpr const char* BOT_TEMPLATE = "TestBot";
// The player template's sounds.
inline constexpr const char* PLAYER_JUMP_SOUND = "player_jump";
inline constexpr const char* PLAYER_LAND_SOUND = "player_land";
inline constexpr const char* PLAYER_FALL_SOUND = "player_fall";
inline constexpr const char* SKIN_TEMPLATE = "TestSkin";
inline constexpr const char* LOCATION_TEMPLATE = "TestLocation";

// A bot stand-in for the roster and growth rules: a Character of type AI, dead while inactive.
class TestBot : public fidgo::Character {
public:
    void Init(const fidgo::CharacterConfig* characterConfig, int indexCharacter) override;
    bool IsDead() override;
    void UpdateDistance(float distance, fidgo::IDamageReceiver* otherReceiver) override;
    bool HearsDistances() const override { return true; }

    struct DistanceReport {
        float distance;
        fidgo::IDamageReceiver* other;
    };
    std::vector<DistanceReport> distanceReports;
};

// A bubble that counts the hits it receives.
class CountingFidgo : public fidgo::FidgoObject {
public:
    std::optional<fidgo::InfoDamage> GetDamage(const fidgo::InfoAttack& attackInfo) override;
    std::vector<fidgo::InfoAttack> hits;
};

struct BubbleSetup {
    glm::vec3 position{0.0f};
    // A solid dome 0.3 high that characters land on (the ground checker's hit).
    bool solid = true;
    // A trigger above the dome carrying FidgoModel (the walk-in relay's hit).
    bool model = true;
};

struct MatchSetup {
    // Spawn points; the spawn routine shuffles them. One per character is needed.
    std::vector<glm::vec3> spawnPoints{{0, 0, 0}, {4, 0, 0}, {-4, 0, 0}, {0, 0, 4}, {0, 0, -4}};
    int bots = 0;
    std::string botTemplate = BOT_TEMPLATE;
    std::vector<BubbleSetup> bubbles;
    glm::vec3 platformSize{30, 1, 30};
    float resetTimeFidgo = 2;
    int timeLevel = 60;
    // Runs inside the location template's construction (a navigation surface, say).
    std::function<void(fidgo::Location&, engine::GameObject& platform)> decorateLocation;
    // The colour sets and nickname palette; one grey set and three label colours when null.
    std::shared_ptr<fidgo::ColorLevelInforationConfig> colors;
    // The skin catalogue; Skin_1 as SKIN_TEMPLATE alone when null.
    std::shared_ptr<fidgo::SkinsConfig> skins;
    // The match music, one track per level in turn; none when empty.
    std::vector<engine::AudioClip> music;
};

class CharacterWorldFixture : public testing_support::EngineFixture {
public:
    // The game manager's global state, told to every listener.
    static void SetGameState(fidgo::StateGameEnum state);
    // Puts a body at rest at `position` (feet), facing +z.
    static void Place(fidgo::Character& character, const glm::vec3& position);

protected:
    void SetUp() override;
    void TearDown() override;

    // The default player settings: base 1, max 2, PopToUp 2, KoefUp 0.5, speed 5, max velocity
    // change 1; `overrides` replaces fields by name.
    static std::shared_ptr<fidgo::PlayerConfig> MakePlayerConfig(const nlohmann::ordered_json& overrides = {});
    // The same settings for a bot.
    static std::shared_ptr<fidgo::AIConfig> MakeBotConfig(const nlohmann::ordered_json& overrides = {});

    // Builds the match objects, sets the match up through the match controller's StartGame and
    // runs frames until the spawn routine has made the characters and the score records.
    void StartMatch(const MatchSetup& setup = {});

    fidgo::Player* GetPlayer() const;
    std::vector<fidgo::Character*> Bots() const;
    std::vector<CountingFidgo*> Bubbles() const;

    // Set before StartMatch to change the settings of the characters.
    std::shared_ptr<fidgo::PlayerConfig> playerConfig;
    std::shared_ptr<fidgo::AIConfig> botConfig;

    fidgo::FidgoGame* game = nullptr;
    fidgo::CharactersController* roster = nullptr;
    fidgo::LevelController* levels = nullptr;
    fidgo::InputsController* inputs = nullptr;
    fidgo::ScreenGame* screenGame = nullptr;
    // Cheers the in-match screen played (each plays the clip "cheer").
    int Chants() const;
    engine::Camera* camera = nullptr;
    // The in-match joystick the arena's reader places (its handle's range is 100 canvas units).
    engine::Joystick* joystick = nullptr;

private:
    void RegisterTemplates();
    std::unique_ptr<engine::PhysicsSystem> _physics;
    MatchSetup _setup;
};

}  // namespace character_test
