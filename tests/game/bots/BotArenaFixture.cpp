/*
 * Assembles bots and a small arena in code, so that bot behaviour can be tested in a running
 * match. SetUp adds navigation and registers the bot template; BuildArena then describes the
 * match, lays a navigation mesh source on the platform and starts it, and the template builds bots
 * from the stored arena settings. StartPlay has to follow before behaviour is stepped, since the
 * dispatcher's ticks depend on the game state. A probe counts those ticks in _dispatches, which
 * lets NextDispatch wait for one.
 */
#include "BotArenaFixture.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/bots/AIInputs.h"
#include "game/bots/AIJump.h"
#include "game/bots/AIMove.h"
#include "game/bots/AttackZoneChecker.h"
#include "game/bots/ChaseState.h"
#include "game/bots/DeathState.h"
#include "game/bots/FallState.h"
#include "game/bots/IdleState.h"
#include "game/bots/JumpState.h"
#include "game/bots/MoveState.h"
#include "game/bots/PushState.h"
#include "game/bots/RoundEndState.h"
#include "game/bots/StandState.h"
#include "game/bots/VisibilityFidgoChecker.h"
#include "game/characters/CharacterAnim.h"
#include "game/characters/CharactersController.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/Push.h"
#include "game/characters/StuckMeter.h"
#include "game/characters/TriggerEventReceiver.h"
#include "game/content/AgentBody.h"
#include "game/core/IUpdatable.h"
#include "game/core/UpdaterController.h"
#include "game/match/FidgoGame.h"
#include "game/match/Location.h"

namespace bot_test {
namespace {

using engine::GameObject;
using engine::Transform;

// The capsule, the agent and the surface's agent settings all take the body's size from these two
// constants, so the mesh is built for the same body that walks on it.
constexpr float BODY_RADIUS = 0.35f;
constexpr float BODY_HEIGHT = 1.4f;

// Counts the dispatcher's ticks; registered after the bots, so a tick it sees has reached them.
class DispatchProbe : public engine::Component, public fidgo::IUpdatable {
public:
    // BuildArena points this at _dispatches before it registers the probe, because OnUpdate writes
    // through it on every tick.
    int* count = nullptr;
    void OnUpdate() override { ++*count; }
    void OnPause() override {}
    void OnContinue() override {}
    GameObject* Obj() override { return GetGameObject(); }
};

// Adds a state switched off and appends it to the list, so the order of the calls is the order of
// statesArray. The concrete type is returned to let the caller tune that state's own fields.
template <class T>
T* AddState(GameObject& bot, std::vector<fidgo::EnemyState*>& states) {
    T* state = bot.AddComponent<T>();
    state->SetEnabled(false);
    states.push_back(state);
    return state;
}

engine::SphereCollider* Sphere(GameObject& object, float radius, const glm::vec3& center) {
    auto* sphere = object.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetCenter(center);
    sphere->SetTrigger(true);
    return sphere;
}

GameObject* BuildBot(Transform* parent, const Arena& arena) {
    GameObject* bot = GameObject::Create("Bot", parent);
    auto* ai = bot->AddComponent<fidgo::AI>();
    bot->AddComponent<fidgo::StuckMeter>();
    auto* body = bot->AddComponent<engine::Rigidbody>();
    body->SetFreezeRotation(true);
    auto* capsule = bot->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(BODY_RADIUS);
    capsule->SetHeight(BODY_HEIGHT);
    // Centring the 1.4-high capsule at 0.7 puts its base at the object's origin, so the bot's
    // position is the point under its feet.
    capsule->SetCenter({0, BODY_HEIGHT / 2, 0});
    auto* agent = bot->AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(BODY_RADIUS);
    agent->SetHeight(BODY_HEIGHT);
    agent->SetStoppingDistance(0.3f);
    agent->SetAcceleration(40.0f);
    // The mesh lies a hair above the platform's top: an agent that held the body clear of the
    // platform would keep it out of contact while gravity piles up in its velocity.
    agent->SetBaseOffset(-0.01f);
    auto* move = bot->AddComponent<fidgo::AIMove>();
    auto* jump = bot->AddComponent<fidgo::AIJump>();
    auto* inputs = bot->AddComponent<fidgo::AIInputs>();
    auto* anim = bot->AddComponent<fidgo::AIAnim>();
    anim->SetAnimator(bot->AddComponent<engine::Animator>());
    auto* push = bot->AddComponent<fidgo::Push>();

    fidgo::AI::BotParts botParts;
    botParts.visibilityFidgo = bot->AddComponent<fidgo::VisibilityFidgoChecker>();
    botParts.attackZoneChecker = bot->AddComponent<fidgo::AttackZoneChecker>();
    botParts.navMeshAgent = agent;
    botParts.agentAreaMaskDefault = BotArenaFixture::AREA_MASK_DEFAULT;
    botParts.agentAreaMaskPart = BotArenaFixture::AREA_MASK_PART;
    AddState<fidgo::IdleState>(*bot, botParts.statesArray);
    auto* wander = AddState<fidgo::MoveState>(*bot, botParts.statesArray);
    // The wander distances are copied from the arena when the bot is built; changing the arena
    // afterwards does not reach bots that already exist.
    wander->_minDistance = arena.minDistance;
    wander->_maxDistance = arena.maxDistance;
    AddState<fidgo::JumpState>(*bot, botParts.statesArray);
    AddState<fidgo::PushState>(*bot, botParts.statesArray);
    AddState<fidgo::ChaseState>(*bot, botParts.statesArray);
    AddState<fidgo::FallState>(*bot, botParts.statesArray)->_fallTime = 1;
    AddState<fidgo::StandState>(*bot, botParts.statesArray)->_standTime = 1;
    AddState<fidgo::DeathState>(*bot, botParts.statesArray);
    AddState<fidgo::RoundEndState>(*bot, botParts.statesArray);

    GameObject* feet = GameObject::Create("Ground", bot->GetTransform());
    // Centred on the bot's origin, the sphere reaches 0.15 above and below the soles.
    Sphere(*feet, 0.15f, glm::vec3(0.0f));
    auto* ground = feet->AddComponent<fidgo::GroundChecker>();

    GameObject* relay = GameObject::Create("Trigger", bot->GetTransform());
    // With radius 0.45 around a centre 0.3 up, this trigger extends 0.1 beyond the body's sides
    // and spans heights from -0.15 to 0.75.
    auto* relayTrigger = Sphere(*relay, BODY_RADIUS + 0.1f, {0, 0.3f, 0});
    botParts.triggerEventReceiver = relay->AddComponent<fidgo::TriggerEventReceiver>();
    botParts.triggerEventReceiver->SetCollider(relayTrigger);

    fidgo::Character::Parts parts;
    parts.skinContentTransform = GameObject::Create("SkinContent", bot->GetTransform())->GetTransform();
    parts.skinBrokenContentTransform = GameObject::Create("SkinBroken", bot->GetTransform())->GetTransform();
    parts.infoObject = fidgo::InfoDamage(fidgo::TypeObject::AI, 0);
    parts.mainCollider = capsule;
    parts.characterInput = inputs;
    parts.characterMove = move;
    parts.characterJump = jump;
    parts.characterAnim = anim;
    parts.push = push;
    parts.rigidbody = body;
    parts.groundChecker = ground;
    // The parts are handed over last, once every component and child they point to has been
    // created.
    ai->SetParts(parts);
    ai->SetBotParts(botParts);
    return bot;
}

}  // namespace

void BotArenaFixture::SetUp() {
    CharacterWorldFixture::SetUp();
    _navigation = std::make_unique<engine::NavigationSystem>();
    // As the game host does: a bot's body carries its agent's motion.
    _navigation->SetObjectMovedHook(&fidgo::AgentBody::Follow);
    Engine().AddSystem(_navigation.get());
    botConfig = Config(0);
    // The lambda reads _arena when a bot is created, not when the template is registered, so
    // BuildArena has to store the arena before it starts the match.
    engine::Templates::Register(BOT_AI_TEMPLATE, [this](Transform* parent) { return BuildBot(parent, _arena); });
}

// The engine was given only a raw pointer to the navigation system, so the base fixture is torn
// down first and the system is freed after it.
void BotArenaFixture::TearDown() {
    CharacterWorldFixture::TearDown();
    _navigation.reset();
}

// Overrides that are not a JSON object count as empty. The two arguments are written last and win
// over the same keys in the overrides: _changeMove 5 there with changeMove 0 here gives 0.
std::shared_ptr<fidgo::AIConfig> BotArenaFixture::Config(float changeMove, float timeMove,
                                                         const nlohmann::ordered_json& overrides) {
    nlohmann::ordered_json json = overrides.is_object() ? overrides : nlohmann::ordered_json::object();
    json["_changeMove"] = changeMove;
    json["_timeMove"] = timeMove;
    return MakeBotConfig(json);
}

void BotArenaFixture::BuildArena(const Arena& arena) {
    _arena = arena;
    character_test::MatchSetup setup;
    setup.bots = arena.bots;
    setup.botTemplate = BOT_AI_TEMPLATE;
    setup.platformSize = arena.platformSize;
    setup.spawnPoints = arena.spawnPoints;
    for (int row = 0; row < arena.rows; ++row) {
        for (int column = 0; column < arena.columns; ++column) {
            character_test::BubbleSetup bubble;
            // Centres the grid on the origin, columns along x and rows along z. Three columns at
            // spacing 2 stand at -2, 0 and 2, four at -3, -1, 1 and 3. Dividing by 2.0f keeps the
            // half step that an even count needs.
            bubble.position = {(column - (arena.columns - 1) / 2.0f) * arena.spacing, 0,
                               (row - (arena.rows - 1) / 2.0f) * arena.spacing};
            bubble.solid = false;
            setup.bubbles.push_back(bubble);
        }
    }
    setup.decorateLocation = [size = arena.platformSize](fidgo::Location& location, GameObject& platform) {
        auto* surface = location.GetGameObject()->AddComponent<engine::NavMeshSurface>();
        surface->SetAgentSettings({BODY_RADIUS, BODY_HEIGHT, 0.4f, 45.0f});
        // The box is centred half its thickness down, so its top lies at the platform's height 0:
        // a platform 1 thick covers -1 to 0.
        platform.AddComponent<engine::NavMeshSource>()->SetBox({0, -size.y / 2, 0}, size);
        location._currentPlatformSurface = surface;
    };
    StartMatch(setup);

    auto* probe = GameObject::Create("DispatchProbe")->AddComponent<DispatchProbe>();
    probe->count = &_dispatches;
    game->UpdaterController()->AddBehaviour(probe);
}

void BotArenaFixture::StartPlay() {
    SetGameState(fidgo::StateGameEnum::Game);
    roster->StartGame();
}

// Keeps the order of Bots() and leaves out any character that is not an AI.
std::vector<fidgo::AI*> BotArenaFixture::AIs() const {
    std::vector<fidgo::AI*> bots;
    for (fidgo::Character* character : Bots()) {
        if (auto* bot = dynamic_cast<fidgo::AI*>(character)) bots.push_back(bot);
    }
    return bots;
}

// Goes through GetDamage, as an attack would: each bubble takes one hit carrying this character's
// index and the colour white.
void BotArenaFixture::GiveAllBubblesTo(int characterIndex) {
    for (fidgo::FidgoObject* bubble : Bubbles()) {
        bubble->GetDamage(fidgo::InfoAttack(characterIndex, engine::Color(1, 1, 1)));
    }
}

// Checks the condition before each frame and once more after the last, so a condition that already
// holds runs no frame. The limit is cut to whole frames: 0.5 seconds allows 30, and 0 only tests
// the condition.
bool BotArenaFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

// Returns on the first frame that brings a tick and gives up after four. The fatal assertion
// leaves only this function, so the calling test goes on unless it checks for the failure itself.
void BotArenaFixture::NextDispatch() {
    const int before = _dispatches;
    for (int frame = 0; frame < 4 && _dispatches == before; ++frame) Frames(1);
    ASSERT_GT(_dispatches, before) << "the dispatcher did not tick (is the game state Game?)";
}

}  // namespace bot_test
