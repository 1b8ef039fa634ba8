/*
 * Builds a complete playable match out of code, so that character tests need no authored assets.
 * SetUp installs physics, default configurations and templates for the player, bot, skin and
 * location; StartMatch then stores the requested setup, wires the controllers and interface
 * together and runs frames until the characters have spawned. The templates run only when the game
 * spawns something, and the location template reads the stored setup at that moment. Small
 * recording subclasses note hits and distance reports, and the helpers at the end look up
 * characters and bubbles through the running game instead of keeping their own lists.
 */
#include "game/characters/CharacterWorld.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterAnim.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/CharactersController.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/InputsController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInputs.h"
#include "game/characters/PlayerJump.h"
#include "game/characters/PlayerMove.h"
#include "game/characters/Push.h"
#include "game/characters/TriggerEventReceiver.h"
#include "game/core/GameManager.h"
#include "game/core/UpdaterController.h"
#include "game/match/ColorLevelInforationConfig.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoModel.h"
#include "game/match/LevelController.h"
#include "game/match/LevelsInforationConfig.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsConfig.h"
#include "game/skins/SkinsController.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenGame.h"
#include "game/ui/widgets/TouchPad.h"

namespace character_test {
namespace {

using engine::GameObject;
using engine::Transform;

template <class T>
std::shared_ptr<T> ReadConfig(const nlohmann::ordered_json& json) {
    // A failed read is reported as a non-fatal failure with the first error, and the partly read
    // configuration is still returned, so callers never get null.
    auto config = std::make_shared<T>();
    engine::ConfigReader reader(json, "test");
    const bool ok = T::Read(reader, *config);
    EXPECT_TRUE(ok) << (reader.Errors().empty() ? "" : reader.Errors().front());
    return config;
}

// Replaces whole top-level values: an override of _baseSize swaps the entire array, not single
// components. Anything that is not an object, such as null, leaves the defaults as they are.
nlohmann::ordered_json Merged(nlohmann::ordered_json json, const nlohmann::ordered_json& overrides) {
    if (overrides.is_object()) {
        for (auto it = overrides.begin(); it != overrides.end(); ++it) json[it.key()] = it.value();
    }
    return json;
}

nlohmann::ordered_json DefaultCharacterJson() {
    // Each inner list starts with a string and has two elements, which is what makes nlohmann
    // build an object here rather than an array.
    return {{"_baseColor", {0.2, 0.4, 0.9, 1}}, {"_moveSpeed", 5},       {"_rotateSpeed", 360},
            {"_heightJump", 1},                 {"_forceJump", 300},     {"_frontForce", 3},
            {"_sideForce", 2},                  {"_faceToFaceForce", 4}, {"_baseSize", {1, 1, 1}},
            {"_maxSize", {2, 2, 2}},            {"_popToUp", 2},         {"_koefUp", 0.5}};
}

GameObject* Child(const std::string& name, Transform* parent, const glm::vec3& localPosition = glm::vec3(0.0f)) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(localPosition);
    return object;
}

engine::BoxCollider* Box(GameObject& object, const glm::vec3& size, const glm::vec3& center, bool trigger) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetTrigger(trigger);
    return box;
}

// The body every test character stands in: a capsule whose bottom is the object's origin.
template <class TCharacter>
GameObject* BuildCharacter(const std::string& name, Transform* parent, fidgo::TypeObject type,
                           std::function<void(TCharacter&)> finish = {}) {
    // Assembles the whole object before any frame runs: body and colliders first, then the
    // behaviours, then the parts that tie them together.
    GameObject* root = GameObject::Create(name, parent);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Keeps the capsule upright, since contacts could otherwise tip it over.
    body->SetFreezeRotation(true);
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0, 0.8f, 0});

    auto* character = root->AddComponent<TCharacter>();
    auto* move = root->AddComponent<fidgo::PlayerMove>();
    auto* jump = root->AddComponent<fidgo::PlayerJump>();
    auto* input = root->AddComponent<fidgo::PlayerInputs>();
    auto* anim = root->AddComponent<fidgo::PlayerAnim>();
    anim->SetAnimator(root->AddComponent<engine::Animator>());
    auto* push = root->AddComponent<fidgo::Push>();

    GameObject* feet = Child("Ground", root->GetTransform());
    // Reaches from 0.1 below the character's origin to 0.1 above it, so it overlaps the floor
    // while the character stands on it.
    Box(*feet, {0.5f, 0.2f, 0.5f}, glm::vec3(0.0f), true);
    auto* groundChecker = feet->AddComponent<fidgo::GroundChecker>();

    GameObject* relay = Child("Trigger", root->GetTransform());
    // Spans x and z from -0.5 to 0.5, a little beyond the capsule's radius of 0.4, and y from 0.2
    // to 1.4, so it touches neighbours but not the floor underfoot.
    auto* relayCollider = Box(*relay, {1.0f, 1.2f, 1.0f}, {0, 0.8f, 0}, true);
    auto* receiver = relay->AddComponent<fidgo::TriggerEventReceiver>();
    receiver->SetCollider(relayCollider);

    GameObject* label = Child("Name", root->GetTransform(), {0, 2.2f, 0});
    auto* text = label->AddComponent<engine::Text>();

    // The character gets its collaborators as plain pointers, all to components on this object or
    // its children.
    fidgo::Character::Parts parts;
    parts.nameTransform = label->GetTransform();
    parts.nameText = text;
    parts.skinContentTransform = Child("SkinContent", root->GetTransform())->GetTransform();
    parts.skinBrokenContentTransform = Child("SkinBroken", root->GetTransform())->GetTransform();
    parts.infoObject = fidgo::InfoDamage(type, 0);
    parts.mainCollider = capsule;
    parts.characterInput = input;
    parts.characterMove = move;
    parts.characterJump = jump;
    parts.characterAnim = anim;
    parts.push = push;
    parts.rigidbody = body;
    parts.groundChecker = groundChecker;
    character->SetParts(parts);
    // An empty std::function throws when called, so the default has to be checked for. It runs
    // after SetParts and sees the finished character.
    if (finish) finish(*character);
    return root;
}

}  // namespace

// Needs a configured FidgoGame, because the bot enters itself in that game's roster. The base Init
// comes first, then movement and push receive the rigidbody, and InitParameter runs last on the
// finished setup.
void TestBot::Init(const fidgo::CharacterConfig* characterConfig, int indexCharacter) {
    Character::Init(characterConfig, indexCharacter);
    _characterMove->Init(_rigidbody);
    _push->Init(_rigidbody, 1.0f);
    _currentCharacterState = State::RoundEnd;
    fidgo::FidgoGame::Instance()->CharactersController()->AddCharacter(this);
    InitParameter();
}

// Deactivating a parent counts as death too, since the whole hierarchy is checked.
bool TestBot::IsDead() { return !GetGameObject()->IsActiveInHierarchy(); }

// Only records the call, in order, so a test can see which distances were reported and about whom.
void TestBot::UpdateDistance(float distance, fidgo::IDamageReceiver* otherReceiver) {
    distanceReports.push_back({distance, otherReceiver});
}

std::optional<fidgo::InfoDamage> CountingFidgo::GetDamage(const fidgo::InfoAttack& attackInfo) {
    // Noted before the base class decides, so a hit counts even when it returns no damage.
    hits.push_back(attackInfo);
    return FidgoObject::GetDamage(attackInfo);
}

std::shared_ptr<fidgo::PlayerConfig> CharacterWorldFixture::MakePlayerConfig(const nlohmann::ordered_json& overrides) {
    nlohmann::ordered_json json = DefaultCharacterJson();
    // Added before merging, so an override can still replace it.
    json["_maxVelocityChange"] = 1;
    return ReadConfig<fidgo::PlayerConfig>(Merged(json, overrides));
}

std::shared_ptr<fidgo::AIConfig> CharacterWorldFixture::MakeBotConfig(const nlohmann::ordered_json& overrides) {
    return ReadConfig<fidgo::AIConfig>(Merged(DefaultCharacterJson(), overrides));
}

// The configurations exist once this returns, but a match reads them only in StartMatch, so a test
// may replace them in between.
void CharacterWorldFixture::SetUp() {
    EngineFixture::SetUp();
    engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    _physics = std::make_unique<engine::PhysicsSystem>();
    // The engine gets a raw pointer; the fixture keeps ownership of the physics system.
    Engine().AddSystem(_physics.get());
    playerConfig = MakePlayerConfig();
    botConfig = MakeBotConfig();
    RegisterTemplates();
    Frames(1);  // the engine's first frame has no length
}

void CharacterWorldFixture::TearDown() {
    _physics.reset();
    EngineFixture::TearDown();
    // The registry is global and the location builder captures this fixture, so it must not
    // outlive the test.
    engine::Templates::Clear();
    engine::InputAxes::Clear();
    engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
}

// Registers builders rather than objects: each one runs again for every instance the game spawns.
void CharacterWorldFixture::RegisterTemplates() {
    engine::Templates::Register(PLAYER_TEMPLATE, [](Transform* parent) {
        GameObject* root = BuildCharacter<fidgo::Player>("Player", parent, fidgo::TypeObject::Player);
        root->SetTag("Player");
        auto* player = root->GetComponent<fidgo::Player>();
        // Finds the receiver that BuildCharacter put on the Trigger child.
        player->_triggerEventReceiver = root->GetComponentInChildren<fidgo::TriggerEventReceiver>(true);
        player->_jumpAudioClip = engine::AudioClip(PLAYER_JUMP_SOUND);
        player->_landAudioClip = engine::AudioClip(PLAYER_LAND_SOUND);
        player->_fallAudioClip = engine::AudioClip(PLAYER_FALL_SOUND);
        return root;
    });
    engine::Templates::Register(BOT_TEMPLATE, [](Transform* parent) {
        return BuildCharacter<TestBot>("Bot", parent, fidgo::TypeObject::AI);
    });
    engine::Templates::Register(SKIN_TEMPLATE, [](Transform* parent) {
        GameObject* root = GameObject::Create("Skin", parent);
        auto* skin = root->AddComponent<fidgo::Skin>();
        skin->_mainTransform = Child("Main", root->GetTransform())->GetTransform();
        skin->_skeletonTransform = Child("Skeleton", root->GetTransform())->GetTransform();
        skin->_brokenTransform = Child("Broken", root->GetTransform())->GetTransform();
        // A skin starts whole, with its broken version hidden.
        skin->_brokenTransform->GetGameObject()->SetActive(false);
        return root;
    });
    // Reads _setup when the location is spawned, not when the template is registered, so each
    // match gets the layout stored by StartMatch.
    engine::Templates::Register(LOCATION_TEMPLATE, [this](Transform* parent) {
        GameObject* root = GameObject::Create("Location", parent);
        auto* location = root->AddComponent<fidgo::Location>();
        GameObject* platform = Child("Platform", root->GetTransform());
        // Lowered by half its height so that the top surface lies at y = 0: a platform 2 high
        // spans -2 to 0. Spawn points and bubbles can then give their height above the floor
        // directly.
        Box(*platform, _setup.platformSize, {0, -_setup.platformSize.y / 2, 0}, false);
        for (const glm::vec3& point : _setup.spawnPoints) {
            location->_spawnPointsTransform.push_back(Child("Spawn", root->GetTransform(), point)->GetTransform());
        }
        fidgo::LocationPart part;
        for (const BubbleSetup& bubble : _setup.bubbles) {
            GameObject* object = Child("Fidgo", root->GetTransform(), bubble.position);
            // Bubbles() casts back to this type, so the location must be built from CountingFidgo
            // and not the plain base class.
            auto* fidgo = object->AddComponent<CountingFidgo>();
            // A bubble can be solid, have a model, both or neither, so a test can isolate the
            // contact it needs.
            if (bubble.solid) Box(*object, {0.8f, 0.3f, 0.8f}, {0, 0.15f, 0}, false);
            if (bubble.model) {
                GameObject* model = Child("Model", object->GetTransform());
                // Reaches up to 0.6 while the solid box ends at 0.3, so a character standing on
                // the bubble is still inside this trigger.
                Box(*model, {0.8f, 0.6f, 0.8f}, {0, 0.3f, 0}, true);
                model->AddComponent<fidgo::FidgoModel>()->SetFidgoObject(fidgo);
            }
            part._fidgosList.push_back(fidgo);
        }
        // The part is copied in here, so its bubble list has to be complete by now.
        location->_locationParts.push_back(part);
        // Called last, so the hook can alter a finished location and platform.
        if (_setup.decorateLocation) _setup.decorateLocation(*location, *platform);
        return root;
    });
}

void CharacterWorldFixture::StartMatch(const MatchSetup& setup) {
    // Has to come before StartGame, since the location template reads this copy when the world is
    // spawned.
    _setup = setup;

    auto characters = std::make_shared<fidgo::CharactersConfig>();
    // Both entries must have the same type for the braced list, hence the explicit std::string
    // around the template name.
    for (auto [type, name] : {std::pair{fidgo::TypeObject::Player, std::string(PLAYER_TEMPLATE)},
                              std::pair{fidgo::TypeObject::AI, setup.botTemplate}}) {
        fidgo::CharactersInfo info;
        info._typeObject = type;
        info._character = engine::TemplateRef<fidgo::Character>(name);
        characters->_charactersInfos.push_back(info);
    }
    auto levelsConfig = std::make_shared<fidgo::LevelsInforationConfig>();
    fidgo::LevelData level;
    level._location = LOCATION_TEMPLATE;
    // One entry per bot, all pointing to the same configuration, so changing it affects every bot.
    // The count must not be negative, as the cast would turn it into a huge size.
    level._aiConfigs.assign(static_cast<std::size_t>(setup.bots), botConfig);
    level._timeLevel = setup.timeLevel;
    level._reward = 100;
    level._resetTimeFidgo = setup.resetTimeFidgo;
    levelsConfig->_levelData.push_back(level);
    auto colors = setup.colors;
    // The fallback colours are built only when the test brings none; the skins below follow the
    // same rule.
    if (!colors) {
        colors = std::make_shared<fidgo::ColorLevelInforationConfig>();
        colors->_colorLevelData.emplace_back(engine::Color(0.5f, 0.5f, 0.5f), engine::Color(1, 1, 1));
        colors->_nickNameColors = {engine::Color(1, 0, 0), engine::Color(0, 1, 0), engine::Color(1, 1, 0)};
    }
    auto skins = setup.skins;
    if (!skins) {
        skins = std::make_shared<fidgo::SkinsConfig>();
        fidgo::SkinInfo skin;
        skin._skin = engine::TemplateRef<fidgo::Skin>(SKIN_TEMPLATE);
        skins->_skinsInfos.push_back(skin);
    }

    engine::RectTransform* canvas = engine::RectTransform::CreateNode("Canvas");
    auto* screens = canvas->GetGameObject()->AddComponent<fidgo::GUIController>();
    screenGame = engine::RectTransform::CreateNode("ScreenGame", canvas)->GetGameObject()->AddComponent<fidgo::ScreenGame>();
    screens->screens.emplace_back(screenGame);
    // Chants() counts this clip by name, so the two strings must stay equal.
    screenGame->_showChantAudioClip = engine::AudioClip("cheer");
    engine::RectTransform* pad = engine::RectTransform::CreateNode("Joystick", canvas);
    joystick = pad->GetGameObject()->AddComponent<engine::Joystick>();
    joystick->handle = engine::RectTransform::CreateNode("Handle", pad);
    auto* touchPad = engine::RectTransform::CreateNode("TouchPad", canvas)->GetGameObject()->AddComponent<fidgo::TouchPad>();
    touchPad->Init(joystick);
    screenGame->_touchPad = touchPad;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    // Marks this camera as the main one for code that looks it up by tag.
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject->GetTransform()->SetPosition({0, 6.6f, -6.56f});
    camera = cameraObject->AddComponent<engine::Camera>();

    GameObject* match = GameObject::Create("Match");
    // Not the type of the setup parameter, despite the shared name: that one describes what the
    // test wants, this one carries the game's controllers and configurations.
    fidgo::MatchSetup wiring;
    wiring.playerConfig = playerConfig;
    wiring.charactersConfig = characters;
    wiring.levelsInforationConfig = levelsConfig;
    wiring.colorLevelInforationConfig = colors;
    wiring.skinsConfig = skins;
    // The double assignment also keeps the controller in the fixture, where tests can reach it.
    wiring.inputsController = inputs = match->AddComponent<fidgo::InputsController>();
    wiring.charactersController = roster = match->AddComponent<fidgo::CharactersController>();
    wiring.cameraController = match->AddComponent<fidgo::CameraController>();
    // No follower is passed, so no CameraFollow moves the camera during these tests.
    wiring.cameraController->Setup(nullptr, camera);
    wiring.spawnController = match->AddComponent<fidgo::SpawnController>();
    // Separate parents for the spawned characters and the world.
    wiring.spawnController->_spawnCharacterPositionTransform = GameObject::Create("Characters")->GetTransform();
    wiring.spawnController->_spawnWorldPositionTransform = GameObject::Create("World")->GetTransform();
    wiring.updaterController = match->AddComponent<fidgo::UpdaterController>();
    wiring.levelController = levels = match->AddComponent<fidgo::LevelController>();
    wiring.skinsController = match->AddComponent<fidgo::SkinsController>();
    wiring.mainMusicAudioClips = setup.music;
    game = match->AddComponent<fidgo::FidgoGame>();
    // Hands over the controllers and configurations, so it has to run before StartGame uses them.
    game->Configure(wiring);
    inputs->SetMoveJoystick(joystick);

    fidgo::GameManager::Instance()->SetStateGame(fidgo::StateGameEnum::Menu);
    game->StartGame();
    // Spawning may take several frames. The loop stops as soon as it is done and gives up after
    // 10, so a stuck spawn fails the test instead of hanging it.
    for (int frame = 0; frame < 10 && !wiring.spawnController->IsSpawned(); ++frame) Frames(1);
    // A failure here leaves only this function; the calling test goes on unless it checks for
    // fatal failures itself.
    ASSERT_TRUE(wiring.spawnController->IsSpawned());
    ASSERT_NE(GetPlayer(), nullptr);
    Frames(1);  // the characters' first frame: Start, their first physics step
}

int CharacterWorldFixture::Chants() const {
    // The cast relies on SetUp having installed a NullSoundPlayer. The count runs from that
    // moment, not from the start of the match.
    const auto& played = static_cast<engine::NullSoundPlayer&>(engine::SoundPlayer::Get()).PlayedSounds();
    return static_cast<int>(std::count(played.begin(), played.end(), "cheer"));
}

void CharacterWorldFixture::SetGameState(fidgo::StateGameEnum state) { fidgo::GameManager::Instance()->SetStateGame(state); }

// Teleports the character and resets its rotation. Both velocities are cleared as well, or the
// motion from before would carry on at the new place.
void CharacterWorldFixture::Place(fidgo::Character& character, const glm::vec3& position) {
    character.GetTransform()->SetPositionAndRotation(position, glm::quat(1, 0, 0, 0));
    if (engine::Rigidbody* body = character.GetRigidbody()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

// Goes through the roster and from its damage receiver to the component on the same object. Needs
// StartMatch to have set the roster, and returns null while no player is entered.
fidgo::Player* CharacterWorldFixture::GetPlayer() const {
    fidgo::IDamageReceiver* player = roster->Player();
    return player ? player->Transform()->GetGameObject()->GetComponent<fidgo::Player>() : nullptr;
}

std::vector<fidgo::Character*> CharacterWorldFixture::Bots() const {
    std::vector<fidgo::Character*> bots;
    for (fidgo::IDamageReceiver* receiver : roster->Characters()) {
        // The roster holds the player as well, so entries are picked by type. The result keeps the
        // roster's order.
        if (receiver->GetTypeObject() != fidgo::TypeObject::AI) continue;
        bots.push_back(receiver->Transform()->GetGameObject()->GetComponent<fidgo::Character>());
    }
    return bots;
}

std::vector<CountingFidgo*> CharacterWorldFixture::Bubbles() const {
    std::vector<CountingFidgo*> bubbles;
    fidgo::Location* location = game->SpawnController()->CurrentLocation();
    // Before a location has been spawned the result is an empty list.
    if (location == nullptr) return bubbles;
    // The unchecked cast is valid because the location template creates its bubbles as
    // CountingFidgo; a hook that adds bubbles has to use that type too.
    for (fidgo::FidgoObject* fidgo : location->FidgosList()) bubbles.push_back(static_cast<CountingFidgo*>(fidgo));
    return bubbles;
}

}  // namespace character_test
