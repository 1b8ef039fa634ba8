/*
 * Builds the object trees behind the "Player" and "Bot" templates. BuildBody makes what both kinds
 * share and returns it with a partly filled set of parts. BuildPlayer and BuildBot then add their
 * own movement, input, animation and push components, complete the parts and hand them to the
 * character component. RegisterAll only ties the builders to their names, and must run before
 * either template is asked for.
 */
#include "game/content/CharacterTemplates.h"

#include <memory>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/bots/AI.h"
#include "game/bots/AIInputs.h"
#include "game/bots/AIJump.h"
#include "game/bots/AIMove.h"
#include "game/bots/AttackZoneChecker.h"
#include "game/bots/ChaseState.h"
#include "game/bots/IdleState.h"
#include "game/bots/JumpState.h"
#include "game/bots/MoveState.h"
#include "game/bots/PushState.h"
#include "game/bots/RoundEndState.h"
#include "game/bots/VisibilityFidgoChecker.h"
#include "game/characters/CharacterAnim.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInputs.h"
#include "game/characters/PlayerJump.h"
#include "game/characters/PlayerMove.h"
#include "game/characters/Push.h"
#include "game/characters/StuckMeter.h"
#include "game/characters/TriggerEventReceiver.h"
#include "game/content/CharacterPoses.h"
#include "game/content/FlatShapes.h"
#include "game/content/GameMaterials.h"
#include "game/content/Layers.h"
#include "game/content/LocationTemplates.h"
#include "game/content/SoundNames.h"

namespace fidgo {
namespace {

using engine::GameObject;
using engine::Transform;

// The range of distances handed to the bot's MoveState.
constexpr float WANDER_MIN_DISTANCE = 2.0f;
constexpr float WANDER_MAX_DISTANCE = 7.0f;

// Puts the whole object on the given layer and gives it a sphere that reports overlaps without
// blocking anything. The collider is returned for callers that must pass it on.
engine::SphereCollider* Sensor(GameObject& object, int layer, float radius, const glm::vec3& center) {
    object.SetLayer(layer);
    auto* sphere = object.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetCenter(center);
    sphere->SetTrigger(true);
    return sphere;
}

// The animator with the poses of the skin the character wears.
engine::Animator* AddPosedAnimator(GameObject& character) {
    // Each character gets a controller of its own, because CharacterPoses keeps the weights,
    // clocks and rig of a single body. The animator sits on the character's own object, where the
    // poses look for the Character component.
    auto* animator = character.AddComponent<engine::Animator>();
    animator->SetController(std::make_shared<CharacterPoses>());
    return animator;
}

// The parts both kinds share; the caller adds the movement components first.
struct Body {
    GameObject* root = nullptr;
    // Incomplete as BuildBody returns it: the move, jump, input, anim and push entries are still
    // to be filled in by the caller.
    Character::Parts parts;
    TriggerEventReceiver* relay = nullptr;
};

// TCharacter is the component put on the root and type is what its damage info carries. Nothing
// checks that the two agree, so the caller must pass a matching pair.
template <class TCharacter>
Body BuildBody(const char* name, Transform* parent, TypeObject type) {
    Body body;
    GameObject* root = GameObject::Create(name, parent);
    root->SetLayer(Layers::CHARACTER);
    body.root = root;
    root->AddComponent<TCharacter>();
    root->AddComponent<StuckMeter>();
    auto* rigidbody = root->AddComponent<engine::Rigidbody>();
    // Keeps collisions from tipping the capsule over.
    rigidbody->SetFreezeRotation(true);
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(CharacterTemplates::BODY_RADIUS);
    capsule->SetHeight(CharacterTemplates::BODY_HEIGHT);
    // Raising the centre by half the height, 0.65, puts the capsule's lower end at the root's
    // origin. The root's position is thus where the feet stand, and the heights of the label and
    // the ring count from there.
    capsule->SetCenter({0, CharacterTemplates::BODY_HEIGHT / 2, 0});

    GameObject* feet = GameObject::Create("Feet", root->GetTransform());
    // The sphere spans heights -0.15 to 0.25, so it reaches a little below the soles and can touch
    // the ground under a standing body.
    Sensor(*feet, Layers::SENSOR, 0.2f, {0, 0.05f, 0});
    auto* groundChecker = feet->AddComponent<GroundChecker>();

    GameObject* legs = GameObject::Create("Legs", root->GetTransform());
    // As wide as the body and spanning heights -0.08 to 0.68. It has its own layer, apart from the
    // feet's sensor, and the receiver is given this collider explicitly.
    auto* relayCollider = Sensor(*legs, Layers::BUBBLE_SENSOR, CharacterTemplates::BODY_RADIUS, {0, 0.3f, 0});
    body.relay = legs->AddComponent<TriggerEventReceiver>();
    body.relay->SetCollider(relayCollider);

    GameObject* label = GameObject::Create("Name", root->GetTransform());
    label->GetTransform()->SetLocalPosition({0, CharacterTemplates::LABEL_HEIGHT, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 28;
    text->bold = true;
    // Names stay names in the close framings of the menu and the win.
    text->maxEmAngle = 0.06f;

    // Two separate holders let the whole skin and its broken pieces be shown or hidden
    // independently.
    GameObject* skin = GameObject::Create("SkinContent", root->GetTransform());
    GameObject* broken = GameObject::Create("SkinBroken", root->GetTransform());
    // The broken pieces stay out of sight until the character falls apart.
    broken->SetActive(false);

    body.parts.nameTransform = label->GetTransform();
    body.parts.nameText = text;
    body.parts.skinContentTransform = skin->GetTransform();
    body.parts.skinBrokenContentTransform = broken->GetTransform();
    body.parts.infoObject = InfoDamage(type, 0);
    body.parts.mainCollider = capsule;
    body.parts.rigidbody = rigidbody;
    body.parts.groundChecker = groundChecker;
    return body;
}

constexpr float PLAYER_LABEL_FONT_SIZE = 36.0f;

// The ring around the player, over the bubbles' tops so that they do not hide it: a band in the
// player's colour inside a white rim that keeps it clear on any ground. It goes with the body.
engine::Renderer* AddMarker(GameObject& root) {
    // Both meshes are built on the first call and kept in statics, so later players reuse them.
    static const auto band = [] {
        FlatShapes shapes;
        shapes.Ring(CharacterTemplates::MARKER_RADIUS - 0.14f, CharacterTemplates::MARKER_RADIUS, 28);
        return shapes.Build("PlayerMarker");
    }();
    static const auto rim = [] {
        FlatShapes shapes;
        // The rim is two thin rings that meet the band's edges exactly: the band covers radii 0.58
        // to 0.72, the rings 0.72 to 0.77 and 0.53 to 0.58. Change the band's width and the inner
        // ring's numbers must follow.
        shapes.Ring(CharacterTemplates::MARKER_RADIUS, CharacterTemplates::MARKER_RADIUS + 0.05f, 28);
        shapes.Ring(CharacterTemplates::MARKER_RADIUS - 0.19f, CharacterTemplates::MARKER_RADIUS - 0.14f, 28);
        return shapes.Build("PlayerMarkerRim");
    }();
    GameObject* marker = GameObject::Create("Marker", root.GetTransform());
    marker->GetTransform()->SetLocalPosition({0, CharacterTemplates::MARKER_HEIGHT, 0});
    auto* renderer = marker->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(band);
    renderer->SetSharedMaterial(GameMaterials::Marker());
    GameObject* edge = GameObject::Create("Rim", marker->GetTransform());
    auto* rimRenderer = edge->AddComponent<engine::MeshRenderer>();
    rimRenderer->SetMesh(rim);
    rimRenderer->SetSharedMaterial(GameMaterials::Marker());
    // Only the band's renderer goes back to the caller. The rim uses the same shared material, so
    // a colour set on that material itself would reach both.
    return renderer;
}

// Player-only pieces are the tag, the sounds, the ring and the larger name.
GameObject* BuildPlayer(Transform* parent) {
    Body body = BuildBody<Player>(CharacterTemplates::PLAYER, parent, TypeObject::Player);
    GameObject* root = body.root;
    root->SetTag("Player");
    body.parts.characterMove = root->AddComponent<PlayerMove>();
    body.parts.characterJump = root->AddComponent<PlayerJump>();
    body.parts.characterInput = root->AddComponent<PlayerInputs>();
    auto* anim = root->AddComponent<PlayerAnim>();
    anim->SetAnimator(AddPosedAnimator(*root));
    body.parts.characterAnim = anim;
    body.parts.push = root->AddComponent<Push>();
    auto* player = root->GetComponent<Player>();
    // Comes after every entry of the parts has been filled. The name's font size can still change
    // afterwards, as the parts hold only a pointer to the text.
    player->SetParts(body.parts);
    player->_triggerEventReceiver = body.relay;
    player->_jumpAudioClip = engine::AudioClip(SoundNames::JUMP);
    player->_landAudioClip = engine::AudioClip(SoundNames::LAND);
    player->_fallAudioClip = engine::AudioClip(SoundNames::FALL);
    player->_markerRenderer = AddMarker(*root);
    // The player's name stands out from the bots' by its size as well as its ring.
    body.parts.nameText->fontSize = PLAYER_LABEL_FONT_SIZE;
    return root;
}

// T must derive from EnemyState. Each state starts disabled, so adding it does not set it running,
// and it lands in the list in the order of the calls.
template <class T>
T* AddState(GameObject& bot, std::vector<EnemyState*>& states) {
    T* state = bot.AddComponent<T>();
    state->SetEnabled(false);
    states.push_back(state);
    return state;
}

// Unlike the player, a bot also carries a navigation agent, its checkers and a list of states.
GameObject* BuildBot(Transform* parent) {
    Body body = BuildBody<AI>(CharacterTemplates::BOT, parent, TypeObject::AI);
    GameObject* root = body.root;
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    // The radius comes from LocationTemplates, not from BODY_RADIUS, so that one constant is
    // shared with the platforms' side; the height matches the capsule.
    agent->SetRadius(LocationTemplates::NAV_AGENT_RADIUS);
    agent->SetHeight(CharacterTemplates::BODY_HEIGHT);
    agent->SetStoppingDistance(0.25f);
    agent->SetAcceleration(30.0f);
    // A hair into the platform, so that the body keeps touching it.
    agent->SetBaseOffset(-0.01f);
    body.parts.characterMove = root->AddComponent<AIMove>();
    body.parts.characterJump = root->AddComponent<AIJump>();
    body.parts.characterInput = root->AddComponent<AIInputs>();
    auto* anim = root->AddComponent<AIAnim>();
    anim->SetAnimator(AddPosedAnimator(*root));
    body.parts.characterAnim = anim;
    body.parts.push = root->AddComponent<Push>();

    AI::BotParts bot;
    bot.visibilityFidgo = root->AddComponent<VisibilityFidgoChecker>();
    bot.attackZoneChecker = root->AddComponent<AttackZoneChecker>();
    bot.triggerEventReceiver = body.relay;
    bot.navMeshAgent = agent;
    bot.agentAreaMaskDefault = engine::NavMesh::ALL_AREAS;
    // Wandering may not leave out an area a bot can stand on: an agent on a part outside its mask
    // finds no path, stands still and jumps off.
    bot.agentAreaMaskPart = engine::NavMesh::ALL_AREAS;
    // These calls fix the order of statesArray: idle, move, jump, push, chase, round end. Code
    // that picks a state by index would depend on it.
    AddState<IdleState>(*root, bot.statesArray);
    auto* wander = AddState<MoveState>(*root, bot.statesArray);
    wander->_minDistance = WANDER_MIN_DISTANCE;
    wander->_maxDistance = WANDER_MAX_DISTANCE;
    AddState<JumpState>(*root, bot.statesArray);
    AddState<PushState>(*root, bot.statesArray);
    AddState<ChaseState>(*root, bot.statesArray);
    AddState<RoundEndState>(*root, bot.statesArray);

    // Finds the AI that BuildBody added. Both sets of parts are complete before they are handed
    // over.
    auto* ai = root->GetComponent<AI>();
    ai->SetParts(body.parts);
    ai->SetBotParts(bot);
    return root;
}

}  // namespace

// Stores the builders' addresses only; no object is created here.
void CharacterTemplates::RegisterAll() {
    engine::Templates::Register(PLAYER, &BuildPlayer);
    engine::Templates::Register(BOT, &BuildBot);
}

}  // namespace fidgo
