/*
 * Drives a bot by switching between state objects and deciding when to wander, chase, jump or be
 * pushed. Init wires the parts and leaves the bot waiting for StartGame, which takes the first
 * decision in CheckFidgo. From then on OnUpdate watches the current state and comes back to
 * CheckFidgo when a push, a jump or a wandering spell ends, while callbacks from the states ask
 * for jumps and report finished chases. Two records run side by side: the current state object and
 * _currentCharacterState, which the change event keeps in step, except where code sets one of them
 * directly.
 */
#include "game/bots/AI.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/bots/AIConfig.h"
#include "game/bots/AIJump.h"
#include "game/bots/AttackZoneChecker.h"
#include "game/bots/ChaseState.h"
#include "game/bots/EnemyState.h"
#include "game/bots/JumpState.h"
#include "game/bots/MoveState.h"
#include "game/bots/PushState.h"
#include "game/bots/VisibilityFidgoChecker.h"
#include "game/bots/WalkableGround.h"
#include "game/bots/WalkingState.h"
#include "game/characters/CharacterAnim.h"
#include "game/characters/CharacterJump.h"
#include "game/characters/CharacterMove.h"
#include "game/characters/CharactersController.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/Push.h"
#include "game/characters/TriggerEventReceiver.h"
#include "game/core/Invoker.h"
#include "game/core/UpdaterController.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoModel.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"
#include "game/skins/SkinsController.h"
#include "game/skins/UtilityDG.h"

namespace fidgo {
namespace {

// A bot draws its skin from a list of catalogue indices shuffled this many times.
constexpr int SKIN_SHUFFLES = 5;
// A jump's heading turns from the preferred one in steps of this many degrees, each way, up to
// the way back.
constexpr float JUMP_HEADING_STEP_DEGREES = 30.0f;
// Six steps of 30 degrees make 180, the way back. SafeJumpHeading treats the last step as that
// single heading, so the two constants have to change together.
constexpr int JUMP_HEADING_STEPS = 6;
// A destination nearer than this gives no heading.
constexpr float MIN_HEADING = 0.05f;
// A point of a jump counts as over the platform with the mesh this near (the mesh keeps an
// agent's radius from the edges); the landing point needs the platform this far around it too.
constexpr float LANDING_TOLERANCE = 0.15f;
constexpr float LANDING_SLACK = 0.6f;
// Other characters' bodies stay this far clear of a jump's flight, in the ground plane (they may
// walk into it meanwhile).
constexpr float JUMP_CLEARANCE = 0.3f;

}  // namespace

// The result is used twice: ChangeStateRoutine refuses a type that has none, and OnStateChanged
// copies the value into _currentCharacterState. EndGame maps to RoundEnd, on which OnUpdate, Jump
// and CheckOnDeath do nothing.
std::optional<Character::State> AI::CharacterStateFor(EnemyStateType stateType) {
    switch (stateType) {
        case EnemyStateType::Idle: return State::None;
        case EnemyStateType::Move: return State::Move;
        case EnemyStateType::Jump: return State::Jump;
        case EnemyStateType::Push: return State::Push;
        case EnemyStateType::Chase: return State::Chase;
        case EnemyStateType::EndGame: return State::RoundEnd;
        case EnemyStateType::Fall:
        case EnemyStateType::Stand:
        case EnemyStateType::Death: break;
    }
    return std::nullopt;
}

void AI::SetBotParts(const BotParts& parts) {
    _visibilityFidgo = parts.visibilityFidgo;
    _attackZoneChecker = parts.attackZoneChecker;
    _triggerEventReceiver = parts.triggerEventReceiver;
    _navMeshAgent = parts.navMeshAgent;
    _agentAreaMaskDefault = parts.agentAreaMaskDefault;
    _agentAreaMaskPart = parts.agentAreaMaskPart;
    _statesArray = parts.statesArray;
}

void AI::Init(const CharacterConfig* characterConfig, int indexCharacter) {
    const auto* config = dynamic_cast<const AIConfig*>(characterConfig);
    if (config == nullptr) {
        engine::Log::Errorf("Bot '{}' not set up: its configuration is not an AIConfig", GetGameObject()->GetName());
        return;
    }
    // The asserts vanish in builds with NDEBUG, and the code below uses these parts without
    // further checks, so SetBotParts and the character's own wiring must come before Init.
    assert(_characterMove && _characterJump && _characterAnim && _push && _rigidbody && _groundChecker);
    assert(_visibilityFidgo && _attackZoneChecker && _triggerEventReceiver && _navMeshAgent);

    Character::Init(characterConfig, indexCharacter);
    _characterMove->Init(_rigidbody);
    _push->Init(_rigidbody, 1.0f);
    // The timer starts full, so the first CheckFidgo draws between wandering and chasing instead
    // of continuing a spell that was not started.
    _timeMove = _timerMove = config->TimeMove();
    _changeMove = config->ChangeMove();
    InitState();
    if (_mainCollider != nullptr) _mainCollider->SetEnabled(true);

    FidgoGame* game = FidgoGame::Instance();
    assert(game != nullptr);
    if (UpdaterController* updater = game->UpdaterController()) updater->AddBehaviour(this);
    // Has no effect when InitState has already put the bot into EndGame, since ChangeStateRoutine
    // refuses to leave that state.
    ChangeState(EnemyStateType::Idle);
    if (CharactersController* roster = game->CharactersController()) roster->AddCharacter(this);
    InitParameter();

    // Any skin of the catalogue, locked or not, and possibly one that someone else wears.
    const SkinsController* skins = game->SkinsController();
    const SkinsConfig* catalogue = skins != nullptr ? skins->SkinConfig() : nullptr;
    if (catalogue != nullptr && !catalogue->SkinsInfo().empty()) {
        std::vector<int> indices(catalogue->SkinsInfo().size());
        std::iota(indices.begin(), indices.end(), 0);
        for (int i = 0; i < SKIN_SHUFFLES; ++i) UtilityDG::Shuffle(indices);
        SetSkin(catalogue->SkinsInfo()[static_cast<std::size_t>(indices.front())].Skin().Name(), false);
    }

    const SpawnController* spawner = game->SpawnController();
    const Location* location = spawner != nullptr ? spawner->CurrentLocation() : nullptr;
    // Without a spawner or a current location the checker gets an empty list, and the bot is still
    // set up.
    _visibilityFidgo->Init(location != nullptr ? location->FidgosList() : std::vector<FidgoObject*>(), indexCharacter);
    _attackZoneChecker->Init(nullptr, config->RadiusAttack(), config->ChangeAttack());
    _triggerEventReceiver->SetEnterAction([this](engine::Collider& other) { CheckJump(other); });
    _canJump = true;
    // Refused in EndGame, but the area mask and the first target stand.
    CheckFidgo(false);
    // The skin stays hidden until StartGame shows it.
    if (_skinContentTransform != nullptr) _skinContentTransform->GetGameObject()->SetActive(false);
}

void AI::InitState() {
    // Subscribed before the first ChangeState below, so that the move into EndGame already reaches
    // _currentCharacterState.
    _onChangeState.Add([this](EnemyStateType oldType, EnemyStateType newType) { OnStateChanged(oldType, newType); });
    _states.clear();
    for (EnemyState* state : _statesArray) {
        if (state == nullptr) continue;
        if (!_states.emplace(state->StateType(), state).second) {
            engine::Log::Errorf("Bot '{}' carries two {} states; the second is ignored", GetGameObject()->GetName(),
                                ToString(state->StateType()));
        }
    }
    _moveState = dynamic_cast<MoveState*>(GetState(EnemyStateType::Move));
    _chaseState = dynamic_cast<ChaseState*>(GetState(EnemyStateType::Chase));
    _jumpState = dynamic_cast<JumpState*>(GetState(EnemyStateType::Jump));
    _pushState = dynamic_cast<PushState*>(GetState(EnemyStateType::Push));
    // Set by hand so that OnUpdate stays idle until StartGame even if the change to EndGame below
    // does not happen, for instance because the bot carries no such state.
    _currentCharacterState = State::RoundEnd;
    // The first state has to be set directly: ChangeStateRoutine gives up when there is no current
    // state to leave.
    SetCurrentState(GetState(EnemyStateType::Idle));
    if (_currentState == nullptr) {
        engine::Log::Errorf("Bot '{}' carries no Idle state", GetGameObject()->GetName());
        return;
    }
    ChangeState(EnemyStateType::EndGame);

    if (_moveState != nullptr) {
        _moveState->Init(_characterMove, GetTransform(), IndexCharacter());
        _moveState->OnNeedJumpAction.Add(this, [this] { Jump(); });
    }
    _characterMove->StopMove();
    if (_jumpState != nullptr) {
        auto* aiJump = dynamic_cast<AIJump*>(_characterJump);
        if (aiJump == nullptr) engine::Log::Errorf("Bot '{}' jumps without an AIJump", GetGameObject()->GetName());
        _jumpState->Init(aiJump);
    }
    if (_pushState != nullptr) _pushState->Init(_push);
    if (_chaseState != nullptr) {
        _chaseState->Init(_characterMove);
        _chaseState->OnEndChaseAction.Add(this, [this] {
            // The reached bubble is taken first, because CheckFidgo may give the chase a new
            // target and ChasedBubble reads whatever target is set at that moment.
            TakeReachedBubble();
            CheckFidgo(true);
        });
        _chaseState->OnNeedJumpAction.Add(this, [this] { Jump(); });
    }
}

EnemyState* AI::GetState(EnemyStateType stateType) const {
    auto found = _states.find(stateType);
    return found != _states.end() ? found->second : nullptr;
}

EnemyStateType AI::CurrentStateType() const {
    return _currentState != nullptr ? _currentState->StateType() : EnemyStateType::Idle;
}

// Gets round the EndGame refusal in ChangeStateRoutine. No change event is raised, so
// _currentCharacterState keeps its old value and the caller has to see to it.
void AI::SetIdleDirectly() {
    if (EnemyState* idle = GetState(EnemyStateType::Idle)) SetCurrentState(idle);
}

void AI::ChangeState(EnemyStateType newStateType) {
    if (!GetGameObject()->IsActiveInHierarchy()) return;
    StartRoutine(ChangeStateRoutine(newStateType));
}

// The whole change stands before the only suspension, which is why callers such as OnUpdate can
// read the new state right after ChangeState returns.
engine::Routine AI::ChangeStateRoutine(EnemyStateType newStateType) {
    // Only StartGame and the return to Game take a bot out of EndGame.
    if (_currentState == nullptr || _currentState->StateType() == EnemyStateType::EndGame) co_return;
    EnemyState* newState = GetState(newStateType);
    if (newState != nullptr && newState->StateType() != _currentState->StateType()) {
        if (!CharacterStateFor(newStateType)) {
            engine::Log::Errorf(
                "Specified argument was out of the range of valid values. Parameter name: newState. Actual value was {}.",
                ToString(newStateType));
            co_return;
        }
        // Listeners run while the old state is still current. By the time the new state is
        // activated, _currentCharacterState already matches it.
        _onChangeState.Invoke(_currentState->StateType(), newStateType);
        _currentState->DeactivateState();
        // The new state becomes current before it is activated, so a further request made during
        // ActivateState is judged against the new state and not the one just left.
        SetCurrentState(newState);
        _currentState->ActivateState();
    }
    co_await engine::NextFrame();
}

void AI::OnStateChanged(EnemyStateType /*oldType*/, EnemyStateType newType) {
    if (const auto state = CharacterStateFor(newType)) _currentCharacterState = *state;
}

// While a wandering spell runs (_timerMove below _timeMove) a bot in Move is left alone and one in
// another state is sent back to Move. Once the spell is over, a random draw decides: with
// _changeMove at 0.3, a draw of 0.25 starts a new spell and 0.31 looks for a bubble. When no
// bubble is found the bot wanders with the timer still full, so the next tick in Move draws again.
void AI::CheckFidgo(bool isLastIgnore) {
    if (_currentState == nullptr) return;
    if (_timerMove >= _timeMove) {
        if (engine::Random::Value() <= _changeMove) {
            // A wandering spell of _timeMove starts.
            _timerMove = 0;
            _navMeshAgent->SetAreaMask(_agentAreaMaskPart);
        } else {
            _navMeshAgent->SetAreaMask(_agentAreaMaskDefault);
            if (_visibilityFidgo->GetPoint(isLastIgnore)) {
                // The target is set before the state change, so Chase starts with it. A bot that
                // is already chasing only gets the new target, as a request for the current state
                // changes nothing. ChasedBubble below also reads this target.
                if (_chaseState != nullptr) _chaseState->SetTarget(_visibilityFidgo->TargetTransform());
                const FidgoObject* bubble = ChasedBubble();
                _chasedRaised = bubble != nullptr && bubble->CanPop();
                ChangeState(EnemyStateType::Chase);
                return;
            }
        }
    } else if (_currentState->StateType() == EnemyStateType::Move) {
        return;
    }
    ChangeState(EnemyStateType::Move);
}

void AI::OnUpdate() {
    if (_currentState == nullptr || _currentCharacterState == State::RoundEnd) return;
    FaceLabelAlongCamera();
    CheckOnDeath();
    if (_currentState->StateType() == EnemyStateType::EndGame) return;
    // A finished push has no callback here; it is polled on each tick, and the next decision takes
    // the bot out of Push.
    if (_currentState->StateType() == EnemyStateType::Push && _push->CheckEndPush()) CheckFidgo(false);
    if (_currentState->StateType() != EnemyStateType::Idle) {
        if (_currentCharacterState == State::Jump) {
            _characterJump->Jumping();
            if (_groundChecker->IsGround()) {
                _characterAnim->SetEndJumpState();
                CheckFidgo(false);
            }
        }
        if (_currentState == _chaseState && _chaseState != nullptr) CheckChaseTarget();
        // The character state is read afresh because CheckFidgo may have changed it above. A bot
        // that lands and goes straight into Move therefore counts this tick toward its spell.
        if (_currentCharacterState == State::Move) {
            // The wandering spell counts dispatched frame time.
            _timerMove += engine::Time::DeltaTime();
            CheckFidgo(false);
        }
    }
    if (_currentState->StateType() == EnemyStateType::Idle && _visibilityFidgo->TargetTransform() == nullptr) {
        ChangeState(EnemyStateType::Move);
    }
}

void AI::FaceLabelAlongCamera() {
    // The label's turn shows only in the picture.
    if (_nameTransform == nullptr || !engine::RenderSystem::IsWorldShown()) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const glm::vec3 cameraPosition = camera->GetTransform()->GetPosition();
    const glm::vec3 labelPosition = _nameTransform->GetPosition();
    // The x difference is left out, so the label tilts toward the camera but does not turn
    // sideways. With the camera at (3, 10, -10) and the label at (1, 2, 0) the direction is (0, 8,
    // -10).
    const glm::vec3 direction(0.0f, cameraPosition.y - labelPosition.y, cameraPosition.z - labelPosition.z);
    // A label level with the camera in both y and z gives no direction to look along, so its last
    // rotation stays.
    if (glm::length(direction) < 1e-5f) return;
    _nameTransform->SetRotation(engine::LookRotation(direction));
}

// Keeps both pointers in step. Assigning _currentState elsewhere would leave _currentWalking on
// the old state, and WantsToMove and SafeJumpHeading would then answer for the wrong walk.
void AI::SetCurrentState(EnemyState* state) {
    _currentState = state;
    _currentWalking = dynamic_cast<WalkingState*>(state);
}

bool AI::WantsToMove() const { return _currentWalking != nullptr && _currentWalking->IsWalking() && !_fell; }

void AI::CheckOnDeath() {
    if (GetTransform()->GetPosition().y < DEATH_HEIGHT && _currentCharacterState != State::RoundEnd) Death(false);
}

void AI::Death(bool /*contactAi*/) {
    engine::Log::Info("AI DEATH");
    // The walking state may stay current during the fall, so this flag is what makes WantsToMove
    // answer false.
    _fell = true;
    ShowLabel(false);
    // Refused: a death has no character state. The bot falls on in whatever state it was in.
    ChangeState(EnemyStateType::Death);
    _characterAnim->SetDeathState(true);
    _characterMove->StopMove();
    if (_mainCollider != nullptr) _mainCollider->SetEnabled(false);
}

void AI::Jump() {
    if (_currentCharacterState == State::RoundEnd || !_canJump) return;
    // Aimed while the walk it escapes from is still current.
    bool hemmedIn = false;
    const std::optional<glm::vec3> safe = SafeJumpHeading(hemmedIn);
    // No safe heading has two meanings. Hemmed in, the bot walks elsewhere and keeps its right to
    // jump; otherwise it goes on with a zero heading, which stands for straight up, and keeps its
    // rotation.
    if (!safe && hemmedIn) {
        WalkElsewhere();
        return;
    }
    _canJump = false;
    ++_jumpCount;
    const glm::vec3 heading = safe.value_or(glm::vec3(0.0f));
    if (auto* aiJump = dynamic_cast<AIJump*>(_characterJump)) aiJump->Aim(heading);
    if (safe) GetTransform()->SetRotation(engine::LookRotation(heading));
    _characterAnim->SetJumpState();
    // OnUpdate ends a jump as soon as IsGround is true, so the checker is switched off at take-off
    // and comes back with the delayed call below.
    _groundChecker->SetEnabled(false);
    _groundChecker->Jump();
    ChangeState(EnemyStateType::Jump);
    // The walking speed is cleared before the jump state acts. In the opposite order this would
    // wipe out any speed the jump had just given the body.
    _rigidbody->SetVelocity(glm::vec3(0.0f));
    if (_jumpState != nullptr) _jumpState->Jump();
    Invoker::InvokeDelayed(
        this,
        [this] {
            _groundChecker->SetNeedCheck(true);
            _groundChecker->SetEnabled(true);
            _canJump = true;
        },
        JUMP_COOLDOWN_SECONDS);
}

// Called only when Jump finds the bot hemmed in. In states other than Chase and Move there is no
// goal to give up, so nothing happens.
void AI::WalkElsewhere() {
    if (_currentState == _chaseState && _chaseState != nullptr) {
        CheckFidgo(true);
    } else if (_currentState == _moveState && _moveState != nullptr) {
        _moveState->GetNewTarget();
    }
}

std::optional<glm::vec3> AI::SafeJumpHeading(bool& hemmedIn) const {
    // Someone beside the take-off meets any jump, straight up included.
    hemmedIn = !ClearOfOthers(glm::vec3(0.0f));
    if (hemmedIn) return std::nullopt;
    glm::vec3 preferred = GetTransform()->Forward();
    if (const auto destination = _currentWalking != nullptr ? _currentWalking->Destination() : std::nullopt) {
        const glm::vec3 toward = *destination - GetTransform()->GetPosition();
        // Squares are compared to save the root. A goal 0.03 away in both x and z gives 0.0018,
        // below 0.0025, so the bot's forward direction is kept.
        if (toward.x * toward.x + toward.z * toward.z > MIN_HEADING * MIN_HEADING) preferred = toward;
    }
    preferred = engine::SafeNormalize(glm::vec3(preferred.x, 0.0f, preferred.z));
    if (glm::length(preferred) == 0.0f) return std::nullopt;
    // 0, +30, -30, +60, ... degrees, ending with the way back.
    for (int step = 0; step <= JUMP_HEADING_STEPS; ++step) {
        for (const int side : {1, -1}) {
            const float degrees = JUMP_HEADING_STEP_DEGREES * static_cast<float>(step * side);
            const glm::vec3 heading = engine::AngleAxis(degrees, engine::kUp) * preferred;
            if (LandsOnPlatform(heading)) {
                if (ClearOfOthers(heading)) return heading;
                // Only a note that some heading would land but is blocked. A later heading may
                // still be clear and be returned with this flag set, so callers test the returned
                // heading first.
                hemmedIn = true;
            }
            // At 0 and at 180 degrees both sides give the same heading, so one is enough. That
            // leaves 1 + 5 * 2 + 1 = 12 headings to try at most.
            if (step == 0 || step == JUMP_HEADING_STEPS) break;
        }
    }
    return std::nullopt;
}

bool AI::LandsOnPlatform(const glm::vec3& heading) const {
    const auto* aiJump = dynamic_cast<const AIJump*>(_characterJump);
    // Without an AIJump there is no reach to reckon with, so no heading counts as landing.
    // ClearOfOthers answers true in the same case, and together they make Jump go straight up.
    if (aiJump == nullptr) return false;
    const glm::vec3 from = GetTransform()->GetPosition();
    const glm::vec3 reach = aiJump->Reach(heading);
    // The platform lies under the whole flight (a bump in the air must not drop the bot into a
    // gap) and all around the landing point (nor a landing a little off the reckoning).
    for (const float part : {0.25f, 0.5f, 0.75f}) {
        if (!WalkableGround::Under(from + reach * part, LANDING_TOLERANCE)) return false;
    }
    return WalkableGround::Around(from + reach, LANDING_SLACK, LANDING_TOLERANCE);
}

// Measures from each other character to the nearest point of the flight's straight line on the
// ground. With a way of (4, 0) and someone at (2, 1) from the take-off, along is 8 / 16 = 0.5, the
// nearest point is (2, 0) and the distance is 1. Two radii of 0.4 plus 0.3 ask for 1.1, so that
// heading is blocked.
bool AI::ClearOfOthers(const glm::vec3& heading) const {
    const auto* aiJump = dynamic_cast<const AIJump*>(_characterJump);
    const CharactersController* roster = FidgoGame::Instance()->CharactersController();
    if (aiJump == nullptr || roster == nullptr) return true;
    const glm::vec2 from(GetTransform()->GetPosition().x, GetTransform()->GetPosition().z);
    const glm::vec3 reach = aiJump->Reach(heading);
    const glm::vec2 way(reach.x, reach.z);
    const float length2 = glm::dot(way, way);
    for (IDamageReceiver* other : roster->Characters()) {
        engine::Transform* transform = other != nullptr ? other->Transform() : nullptr;
        if (transform == nullptr || transform == GetTransform()) continue;
        const auto* character = transform->GetGameObject()->GetComponent<Character>();
        const float clearance = BodyRadius() + (character != nullptr ? character->BodyRadius() : 0.0f) + JUMP_CLEARANCE;
        const glm::vec2 at(transform->GetPosition().x, transform->GetPosition().z);
        // The clamp measures someone behind the bot from the take-off and someone past the end
        // from the landing point. A way of zero length takes 0, which avoids dividing by zero.
        const float along = length2 > 0.0f ? std::clamp(glm::dot(at - from, way) / length2, 0.0f, 1.0f) : 0.0f;
        if (glm::distance(at, from + way * along) < clearance) return false;
    }
    return true;
}

FidgoObject* AI::ChasedBubble() const {
    engine::Transform* target = _chaseState != nullptr ? _chaseState->Target() : nullptr;
    return target != nullptr ? target->GetGameObject()->GetComponent<FidgoObject>() : nullptr;
}

void AI::CheckChaseTarget() {
    const FidgoObject* bubble = ChasedBubble();
    // _chasedRaised separates a bubble that went down during the chase from one that was already
    // down when it was chosen; only the first ends the chase here.
    if (bubble == nullptr || !_chasedRaised || bubble->CanPop()) return;
    // Popped on the way: by this bot's own touch (it got there) or by someone quicker.
    if (bubble->OwnerObject() == IndexCharacter()) {
        _chaseState->EndChase();
    } else {
        CheckFidgo(true);
    }
}

void AI::TakeReachedBubble() {
    engine::Transform* target = _chaseState != nullptr ? _chaseState->Target() : nullptr;
    FidgoObject* bubble = ChasedBubble();
    // The bubble may have gone down or changed owner during the approach, so its state is checked
    // again on arrival. A bot in the air takes nothing.
    if (bubble == nullptr || !bubble->CanPop() || bubble->OwnerObject() == IndexCharacter() || !_groundChecker->IsGround()) {
        return;
    }
    const glm::vec3 offset = target->GetPosition() - GetTransform()->GetPosition();
    // Resting anywhere on it counts: a body that came into touch while the bubble was down gets
    // no new touch when it rises, and the agent may rest a hair beyond its stopping distance.
    const float reach = std::max(_navMeshAgent->GetStoppingDistance(), BodyRadius());
    if (glm::length(glm::vec2(offset.x, offset.z)) > reach) return;
    bubble->GetDamage(InfoAttack(IndexCharacter(), BaseColor()));
}

// Runs when the trigger relay reports an entered collider. The hit carries this bot's index and
// colour, and CheckChaseTarget later compares the bubble's owner with the same index.
void AI::CheckJump(engine::Collider& other) {
    const FidgoModel* model = other.GetGameObject()->GetComponent<FidgoModel>();
    if (model == nullptr || !model->CanJump() || !_groundChecker->IsGround()) return;
    model->FidgoObject()->GetDamage(InfoAttack(IndexCharacter(), BaseColor()));
}

void AI::BeginKick(const glm::vec3& direction, float fallDuration) {
    // A kick that arrives during a push is dropped, so it neither turns nor lengthens the one
    // under way.
    if (_currentCharacterState == State::Push) return;
    _rigidbody->SetVelocity(glm::vec3(0.0f));
    _push->UpdateMoveDirection(direction, fallDuration);
    ChangeState(EnemyStateType::Push);
}

std::optional<InfoDamage> AI::GetDamage(const InfoAttack& attackInfo) {
    BeginKick(attackInfo.Direction(), attackInfo.Force());
    return std::nullopt;
}

void AI::UpdateDistance(float /*distance*/, IDamageReceiver* /*otherReceiver*/) {}

// Follows the object's own active flag and not _fell, so a bot that is falling after Death still
// counts as alive while its object is active.
bool AI::IsDead() { return !GetGameObject()->IsActiveSelf(); }

void AI::FixedUpdate() {
    // A jump is left out so that this extra pull does not bend its flight.
    if (_isPause || _currentCharacterState == State::Jump || _rigidbody == nullptr) return;
    _rigidbody->AddForce(glm::vec3(0.0f, EXTRA_GRAVITY_Y, 0.0f), engine::ForceMode::Acceleration);
}

void AI::OnChangeState(StateGameEnum newState) {
    _isPause = newState != StateGameEnum::Game;
    if (_currentState == nullptr) return;
    if (newState == StateGameEnum::Game) {
        _currentState->Resume();
        // The current state is normally EndGame here, which ChangeState would refuse to leave.
        // Idle is put in first, and the state held before the freeze is then entered by an
        // ordinary change: a bot frozen in Chase goes from EndGame to Idle to Chase, with the
        // event and the activation.
        SetIdleDirectly();
        ChangeState(_lastState);
        // The current state may be a different object by now, so the restored one needs its own
        // Resume.
        _currentState->Resume();
        if (_moveState != nullptr) _moveState->Resume();
        return;
    }
    // Has to be stored before the change to EndGame, which replaces the state to come back to.
    _lastState = _currentState->StateType();
    _currentState->Pause();
    ChangeState(EnemyStateType::EndGame);
    if (_moveState != nullptr) _moveState->Pause();
}

void AI::OnContinue() {
    if (GetGameObject()->IsActiveSelf()) _characterMove->StartMove();
}

void AI::StartGame() {
    SetIdleDirectly();
    // SetIdleDirectly raises no event, so the RoundEnd left by Init is cleared by hand. OnUpdate
    // would otherwise keep returning early if the decision below brought no state change.
    _currentCharacterState = State::None;
    if (_skinContentTransform != nullptr) _skinContentTransform->GetGameObject()->SetActive(true);
    CheckFidgo(false);
}

}  // namespace fidgo
