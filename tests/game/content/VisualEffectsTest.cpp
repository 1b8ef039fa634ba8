/*
 * Checks what the player sees on top of a match: death pieces, walking and jumping poses, pop
 * bursts, owner patterns, name labels, the player arrow, stolen signs and the cleared view of the
 * winner. Tests on the full game call Launch first, which builds a new engine with shipped content
 * and waits for a match standing in the menu state; they then poke characters or bubbles directly,
 * step frames and read the scene back. The engine, random source and game singletons are shared
 * global state, so a launch tears down the previous game before building the next. The placement
 * maths of labels, arrow and sight line is tested separately through static functions and tables
 * of cases, without a game.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInputSystem.h"
#include "game/camera/CameraFollow.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/characters/Player.h"
#include "game/content/CharacterPoses.h"
#include "game/content/AgentBody.h"
#include "game/content/Content.h"
#include "game/content/NameLabels.h"
#include "game/content/OwnerMark.h"
#include "game/content/PlayerPointer.h"
#include "game/content/PopBursts.h"
#include "game/content/SkinTemplates.h"
#include "game/content/StolenSigns.h"
#include "game/content/WinClearView.h"
#include "game/content/Worlds.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/InfoAttack.h"
#include "game/match/Location.h"
#include "game/match/OwnerLookDeal.h"
#include "game/match/OwnerPatternPreference.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"
#include "game/skins/Skin.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace content_test {
namespace {

// The whole game headless on the shipped data, the way the executable runs it, set up behind the
// menu of a level.
class VisualEffectsTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the systems go before the engine they were added
    // to, and the temporary storage and log capture outlast both. Keep storage and logs first when
    // adding members.
    struct Host {
        testing_support::ScopedStorageDirectory storage;
        testing_support::LogCapture logs;
        engine::Engine engine{engine::Engine::Options{.fixedFrameTime = true}};
        engine::UIInputSystem input;
        engine::NavigationSystem navigation;
        engine::PhysicsSystem physics;
        // The null backend stands in for a real renderer, so scene state such as transforms,
        // particles and visible renderers can be inspected without a window.
        engine::RenderSystem render{std::make_unique<engine::NullRenderBackend>()};

        Host() {
            engine.AddSystem(&input);
            engine.AddSystem(&navigation);
            engine.AddSystem(&physics);
            engine.AddSystem(&render);
            // A body its agent moves carries the agent's horizontal motion, as in the game's host.
            navigation.SetObjectMovedHook(&fidgo::AgentBody::Follow);
            // A fixed portrait screen size, set before any world is loaded, keeps layout and
            // screen-space checks independent of the machine running them.
            engine::Canvas::SetScreenSize({720, 1280});
            engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
        }
        // The quit notice is sent from the destructor's body because the engine and its systems
        // are still alive there; member destruction begins after it.
        ~Host() { engine.NotifyApplicationQuit(); }
    };

    // FIDGO_TEST_LOG turns console logging on by merely being set, whatever its value.
    // FIDGO_DATA_DIR replaces the data directory; when it is unset the directory is left as it
    // was.
    void SetUp() override {
        engine::Log::SetConsole(std::getenv("FIDGO_TEST_LOG") != nullptr);
        if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
    }
    // Ends the game while the fixture still exists. A test that never launched has a null host,
    // for which this does nothing.
    void TearDown() override { _host.reset(); }

    // A fresh game on `level`, seeded, its match set up behind the menu.
    bool Launch(int level, std::uint64_t seed = 77) {
        // Assigning a new host alone would construct it before destroying the old one, and the old
        // quit notice would then run with the new engine already in place. Resetting first keeps
        // the two lifetimes apart.
        _host.reset();
        // Seeding comes before the world is built, so draws made during set-up repeat as well. Two
        // launches with equal level and seed can therefore be compared value by value.
        engine::Random::Seed(seed);
        _host = std::make_unique<Host>();
        if (!fidgo::Content::Register()) return false;
        fidgo::Worlds::Register(_host->engine);
        _host->engine.LoadWorldNow(fidgo::Worlds::GAME);
        // The match being replaced, by handle: a new one may stand at the same address.
        engine::Ref<fidgo::FidgoGame> previous;
        if (!RunUntil([&] { return Ready(previous); }, 600)) return false;
        // When the requested level is already the last one, the match that has just been set up
        // serves and no restart is needed. Otherwise the level is stored first and Restart
        // follows.
        if (fidgo::DataManager::Instance()->LastLevel() == level) return true;
        fidgo::DataManager::Instance()->SetIdLevel(level);
        // The handle is taken before Restart. The old match is itself configured and in the menu
        // state, so without the handle the wait below could accept it as the new one.
        previous = fidgo::FidgoGame::Instance();
        fidgo::FidgoGame::Instance()->Restart();
        return RunUntil([&] { return Ready(previous); }, 600);
    }

    // Steps frames until the condition holds or the budget runs out. The condition is tested
    // before a frame, so one already true costs no frames, and once more at the end, so success on
    // the last permitted frame counts. It is called repeatedly and must give the same answer when
    // asked twice.
    template <class F>
    bool RunUntil(F&& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) _host->engine.Frame();
        return done();
    }
    void Frames(int count) { _host->engine.RunFrames(count); }

    // Valid after a successful Launch. References obtained from it belong to that launch and must
    // not be carried over to the next.
    static fidgo::FidgoGame& Game() { return *fidgo::FidgoGame::Instance(); }
    // Returns characters in the controller's order, which the tests depend on: the player comes
    // first and bots are taken from positions 1 and 2. The receivers are interface pointers, so
    // the Character is fetched through the game object.
    static std::vector<fidgo::Character*> Characters() {
        std::vector<fidgo::Character*> characters;
        for (fidgo::IDamageReceiver* receiver : Game().CharactersController()->Characters()) {
            characters.push_back(receiver->Transform()->GetGameObject()->GetComponent<fidgo::Character>());
        }
        return characters;
    }
    static fidgo::Character& Player() { return *Characters().front(); }
    static engine::Animator& AnimatorOf(const fidgo::Character& character) {
        return *character.GetGameObject()->GetComponent<engine::Animator>();
    }
    // Hips are looked up under the skeleton, other joints under the hips. The result is
    // dereferenced unchecked, so the name must exist in the current skin; the reference goes stale
    // once the skin is replaced.
    static engine::Transform& Joint(const fidgo::Character& character, const char* name) {
        engine::Transform* hips = character.Skin()->SkeletonTransform()->Find(fidgo::SkinTemplates::HIPS);
        return *(name == fidgo::SkinTemplates::HIPS ? hips : hips->Find(name));
    }

    // Plays the match set up to its end and describes how it went: every character's place, score
    // and best score, the pops, and the state the random source was left in.
    std::string PlayToEnd() {
        // The pop counter is static and may already hold pops from before this match, so the
        // report uses the difference.
        const long pops = fidgo::FidgoObject::PopCount();
        Game().Play();
        // The limit is 7200 frames. Two unfinished matches would give equal text, which is why the
        // caller also demands more than 40 characters: "undecided" has 9.
        if (!RunUntil([] { return Game().LastOutcome().decided; }, 60 * 120)) return "undecided";
        std::string report = fmt::format("place {} pops {}", Game().LastOutcome().place, fidgo::FidgoObject::PopCount() - pops);
        for (const fidgo::Character* character : Characters()) {
            // Coordinates are written with fmt's default float format, which round-trips, so even
            // a tiny drift in position changes the report.
            const glm::vec3 at = character->GetTransform()->GetPosition();
            report += fmt::format(" | {} ({}, {}, {}) best {}", character->IndexCharacter(), at.x, at.y, at.z,
                                  character->CountPop());
        }
        // The next random number acts as a fingerprint of the generator: one extra or missing draw
        // shows here even if places and scores agree. Reading it advances the generator, so it
        // comes last.
        return report + fmt::format(" | random {}", engine::Random::NextUInt());
    }

private:
    // The order of the tests matters: a live previous match rules out readiness at once, and
    // IsAwake is asked before Instance is used. After that the match must be configured, its
    // location spawned and the game in the menu state. An empty handle means there is no match to
    // wait out.
    static bool Ready(const engine::Ref<fidgo::FidgoGame>& previous) {
        if (previous || !fidgo::FidgoGame::IsAwake()) return false;
        fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
        return game->IsConfigured() && game->SpawnController()->IsSpawned() &&
               fidgo::GameManager::Instance()->CurrentStateGame() == fidgo::StateGameEnum::Menu;
    }

    // Null until Launch; Frames and RunUntil dereference it without a check.
    std::unique_ptr<Host> _host;
};

// Plays the same seeded match twice, the second time without pop bursts and animator controllers,
// and compares the reports. A purely visual feature that moved a character or drew from the shared
// random source would make them differ.
TEST_F(VisualEffectsTest, TheEffectsLeaveTheMatchAsItPlays) {
    // The first level, and a busy one where bots fall off and fall apart.
    for (const int level : {0, 5}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Launch(level));
        const std::string with = PlayToEnd();
        ASSERT_TRUE(Launch(level));
        if (auto* bursts = engine::FindObjectOfType<fidgo::PopBursts>()) bursts->SetEnabled(false);
        // Effects are switched off after set-up but before Play, so both runs start from the same
        // prepared match and differ throughout its play.
        for (const fidgo::Character* character : Characters()) AnimatorOf(*character).SetController(nullptr);
        const std::string without = PlayToEnd();
        EXPECT_GT(with.size(), 40u) << with;
        EXPECT_EQ(with, without);
    }
}

// Drives the animator's death flag directly instead of killing the character, which keeps respawn
// logic out of the check. Rest positions are recorded beforehand as the reference for both halves.
TEST_F(VisualEffectsTest, DeathBreaksTheBodyIntoFlyingPiecesAndRebirthPutsItBack) {
    ASSERT_TRUE(Launch(0));
    fidgo::Character& player = Player();
    fidgo::Skin& skin = *player.Skin();
    engine::GameObject* holder = player.GetTransform()->Find("SkinBroken")->GetGameObject();
    std::vector<glm::vec3> rest;
    for (const engine::Transform* piece : skin.MeshTransforms()) rest.push_back(piece->GetLocalPosition());
    ASSERT_FALSE(rest.empty());
    ASSERT_FALSE(holder->IsActiveSelf());

    AnimatorOf(player).SetBool("death", true);
    Frames(20);
    EXPECT_FALSE(skin.SkeletonTransform()->GetGameObject()->IsActiveInHierarchy()) << "the whole body still shows";
    EXPECT_TRUE(skin.MeshTransforms().front()->GetGameObject()->IsActiveInHierarchy()) << "no pieces show";
    // Pieces are measured one by one in local space, so neither a single stuck piece nor a move of
    // the whole character can hide behind the rest.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const glm::vec3 at = skin.MeshTransforms()[i]->GetLocalPosition();
        EXPECT_GT(glm::distance(at, rest[i]), 0.3f) << "piece " << i << " stays in place";
    }

    AnimatorOf(player).SetBool("death", false);
    Frames(1);
    EXPECT_TRUE(skin.SkeletonTransform()->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(holder->IsActiveSelf());
    // Comparison is exact after one frame: pieces must be put back at their recorded places with
    // unit scale, not eased toward them, or small errors would build up over repeated deaths.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(skin.MeshTransforms()[i]->GetLocalPosition(), rest[i]);
        EXPECT_EQ(skin.MeshTransforms()[i]->GetLocalScale(), glm::vec3(1.0f));
    }
}

// Where every joint of a skin stands: its local placement, in one comparable record.
struct Placement {
    // Holds three vectors per joint: position, rotation and scale, in that order.
    std::vector<glm::vec3> values;
    // Equality is exact on purpose, since a paused pose must not change even by rounding.
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Records the hips first and then their direct children; joints nested deeper are not included.
// The rotation's w is left out because, for a unit quaternion, x, y and z fix it up to sign.
Placement PlacementOf(const engine::Transform& hips) {
    Placement placement;
    auto add = [&placement](const engine::Transform& t) {
        placement.values.push_back(t.GetLocalPosition());
        placement.values.push_back(glm::vec3(t.GetLocalRotation().x, t.GetLocalRotation().y, t.GetLocalRotation().z));
        placement.values.push_back(t.GetLocalScale());
    };
    add(hips);
    for (const engine::Transform* child : hips.Children()) add(*child);
    return placement;
}

TEST_F(VisualEffectsTest, WalkingSwingsTheFeetAndASpeedOfZeroHoldsThePose) {
    ASSERT_TRUE(Launch(0));
    fidgo::Character& player = Player();
    engine::Animator& animator = AnimatorOf(player);
    engine::Transform& hips = Joint(player, fidgo::SkinTemplates::HIPS);
    engine::Transform& foot = Joint(player, fidgo::SkinTemplates::FOOT_LEFT);
    const glm::vec3 footAtRest = foot.GetLocalPosition();

    // Standing, the body breathes and the feet stay put.
    Frames(60);
    EXPECT_EQ(foot.GetLocalPosition(), footAtRest);

    animator.SetBool("move", true);
    // The greatest offset over 60 frames is kept, because a swinging foot passes through its rest
    // position and a single sample could land there.
    float swing = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        swing = std::max(swing, std::abs(foot.GetLocalPosition().z - footAtRest.z));
    }
    EXPECT_GT(swing, 0.03f) << "the feet do not swing";

    // One frame runs before the snapshot so the new speed is in force; the following 30 frames
    // must then leave the joints exactly as recorded.
    animator.SetSpeed(0.0f);
    Frames(1);
    const Placement paused = PlacementOf(hips);
    Frames(30);
    EXPECT_EQ(PlacementOf(hips), paused) << "a paused animator moved the joints";

    animator.SetSpeed(1.0f);
    Frames(5);
    EXPECT_NE(PlacementOf(hips), paused);
}

// Follows the vertical scale of the hips through a jump: below 1 at take-off, above 1 in the air,
// below 1 on landing, then back near 1. The animator parameters are set by hand, so the character
// need not really leave the ground.
TEST_F(VisualEffectsTest, AJumpSquashesStretchesAndSquashesAgainOnLanding) {
    ASSERT_TRUE(Launch(0));
    fidgo::Character& player = Player();
    engine::Animator& animator = AnimatorOf(player);
    engine::Transform& hips = Joint(player, fidgo::SkinTemplates::HIPS);
    // Advances the game itself while sampling, so a call also uses up that many frames of the
    // jump. The start value of 10 lies well above the scales looked for.
    auto lowest = [&](int frames) {
        float height = 10.0f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            height = std::min(height, hips.GetLocalScale().y);
        }
        return height;
    };
    Frames(30);

    // The landing flag is cleared before the trigger is set, so the jump does not begin as one
    // that has already ended.
    animator.SetBool("end_jump", false);
    animator.SetTrigger("jump");
    EXPECT_LT(lowest(6), 0.9f) << "no squash on take-off";
    // A trigger must be consumed by the jump it starts; left set, it could start another.
    EXPECT_FALSE(animator.IsTriggerSet("jump"));
    Frames(40);
    EXPECT_GT(hips.GetLocalScale().y, 1.08f) << "no stretch in the air";

    animator.SetBool("end_jump", true);
    EXPECT_LT(lowest(6), 0.85f) << "no squash on landing";
    Frames(90);
    // The tolerance leaves room for the breathing of a standing body, which keeps the scale from
    // resting at exactly 1.
    EXPECT_NEAR(hips.GetLocalScale().y, 1.0f, 0.05f) << "the body does not settle";
}

TEST_F(VisualEffectsTest, ANewSkinIsPosedToo) {
    ASSERT_TRUE(Launch(0));
    fidgo::Character& player = Player();
    player.SetSkin("Skin_6", true);
    Frames(2);
    // The joint is fetched after the skin change, because the skeleton belongs to the skin and an
    // earlier reference would point into the old one.
    engine::Transform& foot = Joint(player, fidgo::SkinTemplates::FOOT_RIGHT);
    const glm::vec3 footAtRest = foot.GetLocalPosition();
    AnimatorOf(player).SetBool("move", true);
    Frames(20);
    EXPECT_NE(foot.GetLocalPosition(), footAtRest);
}

TEST_F(VisualEffectsTest, PopsBurstInThePoppersColourFromAPoolThatNeverGrows) {
    ASSERT_TRUE(Launch(0));
    auto* bursts = engine::FindObjectOfType<fidgo::PopBursts>();
    ASSERT_NE(bursts, nullptr);
    ASSERT_EQ(bursts->PoolSize(), static_cast<std::size_t>(fidgo::PopBursts::POOL_SIZE));
    std::vector<engine::ParticleSystem*> pool;
    // The emitters' addresses are kept so that the later checks can tell reuse from replacement,
    // which a count alone would not show.
    for (std::size_t i = 0; i < bursts->PoolSize(); ++i) pool.push_back(bursts->Emitter(i));

    // A raised bubble next to the player, in the camera's view, popped by a bot once the bursts of
    // the characters' first landings have faded.
    Frames(60);
    const glm::vec3 player = Player().GetTransform()->GetPosition();
    std::vector<fidgo::FidgoObject*> bubbles = Game().SpawnController()->CurrentLocation()->FidgosList();
    std::erase_if(bubbles, [](const fidgo::FidgoObject* b) { return !b->CanPop(); });
    ASSERT_FALSE(bubbles.empty());
    // The nearest poppable bubble is chosen because bursts out of the camera's view are not
    // emitted, as the end of this test checks.
    fidgo::FidgoObject* bubble = *std::min_element(bubbles.begin(), bubbles.end(), [&](auto* a, auto* b) {
        return glm::distance(a->GetTransform()->GetPosition(), player) < glm::distance(b->GetTransform()->GetPosition(), player);
    });
    const engine::Color red{0.9f, 0.1f, 0.1f, 1.0f};
    // The attack names index 1 but carries a colour chosen here, so a match on the particles shows
    // that the colour comes from the attack. No frame runs before the check: the burst must appear
    // within the call.
    bubble->GetDamage(fidgo::InfoAttack(1, red));
    const auto shown = std::find_if(pool.begin(), pool.end(), [](auto* e) { return e->ParticleCount() > 0; });
    ASSERT_NE(shown, pool.end()) << "the pop shows no burst";
    EXPECT_EQ((*shown)->ParticleCount(), fidgo::PopBursts::BIG_BURST + fidgo::PopBursts::SPARKS);
    EXPECT_EQ((*shown)->Particles().front().color, red);

    // A busy arena takes the emitters in turn and reuses them.
    for (int i = 0; i < 3 * fidgo::PopBursts::POOL_SIZE; ++i) bursts->Burst(player, red, i % 2 == 0);
    EXPECT_EQ(bursts->GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>().size(), pool.size());
    for (std::size_t i = 0; i < pool.size(); ++i) {
        EXPECT_EQ(bursts->Emitter(i), pool[i]);
        EXPECT_GT(pool[i]->ParticleCount(), 0);
        EXPECT_LE(pool[i]->ParticleCount(), fidgo::PopBursts::BIG_BURST + fidgo::PopBursts::SPARKS);
    }

    // Out of sight, behind the camera: nothing to show.
    Frames(60);
    // The 60 frames before this let earlier particles die, so a count of zero means that the burst
    // behind the camera emitted nothing.
    const glm::vec3 behind = engine::Camera::Main()->GetTransform()->GetPosition() - glm::vec3(0, 0, 5);
    bursts->Burst(behind, red, true);
    for (engine::ParticleSystem* emitter : pool) EXPECT_EQ(emitter->ParticleCount(), 0);
}

// Owned bubbles carry their owner's pattern where colours repeat (more bots than colours) or the
// player asks for the patterns always; elsewhere colour alone tells the owners apart.
TEST_F(VisualEffectsTest, OwnedBubblesCarryTheirOwnersPatternWhereColoursRepeatOrThePlayerAsks) {
    struct Case {
        int level;
        bool always;
        bool shown;
    };
    // Level 0 shows no mark by default but does once patterns are forced on; level 10 shows them
    // without being asked.
    for (const Case c : {Case{0, false, false}, Case{0, true, true}, Case{10, false, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.always ? ", patterns always" : ""));
        ASSERT_TRUE(Launch(c.level));
        fidgo::OwnerPatternPreference::SetAlwaysOn(c.always);
        Frames(30);
        std::vector<fidgo::FidgoObject*> bubbles = Game().SpawnController()->CurrentLocation()->FidgosList();
        // Leaves bubbles that can be popped and have no owner; a negative owner index means
        // unowned.
        std::erase_if(bubbles, [](const fidgo::FidgoObject* b) { return !b->CanPop() || b->OwnerObject() >= 0; });
        ASSERT_GE(bubbles.size(), 2u);
        const fidgo::Character& bot = *Characters().at(1);
        bubbles[0]->GetDamage(fidgo::InfoAttack(bot.IndexCharacter(), bot.BaseColor()));
        const auto* mark = bubbles[0]->GetComponentInChildren<fidgo::OwnerMark>(true);
        // A bubble without a mark and one whose mark is hidden both count as not shown, so the
        // mark may be created on demand.
        EXPECT_EQ(mark != nullptr && mark->IsShown(), c.shown);
        if (c.shown) {
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->Pattern(), bot.OwnerPattern());
            // Taken by the player, it wears the player's star.
            bubbles[0]->Init({}, 1, bubbles[0]->StartColor());
            // Init has made the bubble ready for a second hit, this time by index 0, the player.
            // The same mark object must change its pattern.
            bubbles[0]->GetDamage(fidgo::InfoAttack(0, Player().BaseColor()));
            EXPECT_EQ(mark->Pattern(), fidgo::OwnerLookDeal::PLAYER_PATTERN);
        }
        fidgo::OwnerPatternPreference::SetAlwaysOn(false);
    }
}

// Needs no match: a mark on a bare game object is enough, so these checks run without the game's
// content.
class OwnerMarkTest : public testing_support::EngineFixture {};

// A mark is drawn only while shown, and every show puts on what it asks for: a repeat of the
// same pattern with another owner's colour changes the ink, a hidden mark shown again draws.
TEST_F(OwnerMarkTest, AShowDrawsThePatternInTheInkOfItsOwnersColour) {
    using fidgo::OwnerMark;
    engine::GameObject* dome = engine::GameObject::Create("dome");
    OwnerMark* mark = OwnerMark::Create(*dome->GetTransform());
    auto* renderer = mark->GetGameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Looks in the renderer's own visible list, since IsShown could report a state that the
    // drawing does not follow.
    auto drawn = [renderer] {
        const auto& visible = engine::Renderer::Visible();
        return std::find(visible.begin(), visible.end(), renderer) != visible.end();
    };
    EXPECT_FALSE(mark->IsShown());
    EXPECT_FALSE(drawn()) << "a hidden mark is not listed for drawing";

    const engine::Color dark{0.1f, 0.1f, 0.3f, 1}, light{0.95f, 0.9f, 0.6f, 1};
    struct Step {
        const char* what;
        int pattern;  // -1: hide
        engine::Color owner;
    };
    // The steps form a sequence on one mark, each starting from the state the last one left, so
    // their order is part of the test. Reordering them would lose cases such as a repeated pattern
    // with a new colour.
    const Step steps[] = {
        {"first show", 2, dark},
        {"same pattern, light owner", 2, light},
        {"another pattern", 5, light},
        {"hidden", -1, light},
        {"shown again as before", 5, light},
        {"back to a dark owner", 5, dark},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.pattern < 0) {
            mark->Hide();
            EXPECT_FALSE(drawn());
            continue;
        }
        mark->Show(step.pattern, step.owner);
        EXPECT_TRUE(mark->IsShown());
        EXPECT_TRUE(drawn());
        EXPECT_EQ(mark->Pattern(), step.pattern);
        EXPECT_EQ(renderer->GetMesh(), OwnerMark::Symbol(step.pattern));
        EXPECT_EQ(renderer->GetMaterial()->GetMainColor(), OwnerMark::InkFor(step.owner));
    }
}

TEST(NameLabelsTest, ALabelIsLiftedClearOfThoseAlreadyPlacedOrGivenUp) {
    using Box = fidgo::NameLabels::Box;
    const std::vector<Box> placed = {{{0, 0}, {100, 20}}, {{0, 21}, {100, 41}}, {{200, 0}, {300, 20}}};
    // Lift is the expected upward shift, with -1 when the label would need more than maxLift.
    struct Case {
        Box box;
        float maxLift;
        float lift;
    };
    // A lifted box clears the one below by 1. In the second case, clearing the first box takes 21
    // - 10 = 11, which runs into the second box (21 to 41), so the lift becomes 42 - 10 = 32. With
    // a limit of 20 the same box gets -1.
    const Case cases[] = {
        {{{120, 0}, {180, 20}}, 50, 0},    // between two: stays
        {{{50, 10}, {150, 30}}, 50, 32},   // over the first two: above the second
        {{{250, 15}, {350, 35}}, 50, 6},   // touches the third's top
        {{{50, 10}, {150, 30}}, 20, -1},   // too far up: given up
        {{{-10, -30}, {10, -10}}, 0, 0},   // below all
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(fidgo::NameLabels::LiftClear(c.box, placed, c.maxLift), c.lift)
            << c.box.min.x << "," << c.box.min.y;
    }
}

TEST(PlayerPointerTest, TheArrowStandsOnTheEdgeTowardThePlayerOnlyWhileItIsOutOfView) {
    struct Case {
        glm::vec3 viewport;
        bool shown;
        glm::vec2 position;
        glm::vec2 direction;
    };
    const float in = fidgo::PlayerPointer::EDGE_INSET;
    // Viewport coordinates run from 0 to 1 and z is depth. For (-0.5, 1.5) the offset from the
    // centre is (-1, 1); scaling x by the 0.5 passed to Place gives the direction (-0.5, 1).
    // Behind the camera the offset (0.1, 0) is reversed, and the arrow still goes to the edge
    // although the mirrored point, 0.4, would lie in view.
    const Case cases[] = {
        {{0.5f, 0.5f, 5}, false, {}, {}},
        {{0.99f, 0.01f, 5}, false, {}, {}},
        {{1.5f, 0.5f, 5}, true, {1 - in, 0.5f}, {1, 0}},
        {{0.5f, -2.0f, 5}, true, {0.5f, in}, {0, -1}},
        {{-0.5f, 1.5f, 5}, true, {in, 1 - in}, glm::normalize(glm::vec2(-0.5f, 1))},
        // Behind the camera: the other way round.
        {{0.6f, 0.5f, -3}, true, {in, 0.5f}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z);
        const auto placement = fidgo::PlayerPointer::Place(c.viewport, 0.5f);
        ASSERT_EQ(placement.has_value(), c.shown);
        // In view there is no placement to compare, and the expected position and direction of
        // those cases are empty.
        if (!placement) continue;
        EXPECT_NEAR(placement->position.x, c.position.x, 1e-4f);
        EXPECT_NEAR(placement->position.y, c.position.y, 1e-4f);
        EXPECT_NEAR(placement->direction.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(placement->direction.y, c.direction.y, 1e-4f);
    }
}

TEST_F(VisualEffectsTest, OnACrowdedLevelNamesStayOnScreenAndTheFallenTakeTheirNameRingAndPointer) {
    ASSERT_TRUE(Launch(10));
    Game().Play();
    Frames(360);  // past the camera's move to its start
    const engine::Camera& camera = *engine::Camera::Main();
    const glm::ivec4 screen = camera.PixelRect();
    int inView = 0, shown = 0;
    for (const fidgo::Character* character : Characters()) {
        const engine::Text* label = character->NameText();
        const glm::vec3 body = camera.WorldToScreenPoint(character->GetTransform()->GetPosition());
        // Skips characters with their label switched off and bodies behind the camera or outside
        // the screen; a name has to stay on screen just for a body that is there itself. In the
        // pixel rectangle z and w serve as width and height.
        if (!label->IsActiveAndEnabled() || body.z <= 0 || body.x < 0 || body.x > screen.z || body.y < 0 || body.y > screen.w) continue;
        ++inView;
        const glm::vec3 at = camera.WorldToScreenPoint(label->GetTransform()->GetPosition());
        EXPECT_GE(at.x, 0.0f) << label->GetText();
        EXPECT_LE(at.x, static_cast<float>(screen.z)) << label->GetText();
        EXPECT_GE(at.y, 0.0f) << label->GetText();
        EXPECT_LE(at.y, static_cast<float>(screen.w)) << label->GetText();
        if (character->IndexCharacter() == 0) {
            EXPECT_EQ(label->color.a, 1.0f) << "the player's name never fades";
        }
        shown += label->color.a > fidgo::NameLabels::COVERED_ALPHA ? 1 : 0;
    }
    // How many stand in view depends on where the match has taken them; of those, one name may
    // lie under another's, the rest stay in plain sight.
    EXPECT_GE(inView, 4) << "a crowd in view";
    EXPECT_GE(shown, inView - 1) << "names in plain sight, not given up under others";
    auto* pointer = engine::FindObjectOfType<fidgo::PlayerPointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_FALSE(pointer->GetTransform()->Find("Arrow")->GetGameObject()->IsActiveSelf()) << "the player is in view";

    // Out of view on the platform: the arrow shows; fallen: ring, name and arrow are gone.
    auto& player = static_cast<fidgo::Player&>(Player());
    engine::Transform* marker = player.GetTransform()->Find("Marker");
    ASSERT_NE(marker, nullptr);
    // The follow camera is switched off first, as it could otherwise undo the half turn before the
    // arrow is checked.
    engine::FindObjectOfType<fidgo::CameraFollow>()->SetEnabled(false);
    engine::Camera::Main()->GetTransform()->Rotate({0, 180, 0});
    Frames(1);
    EXPECT_TRUE(pointer->GetTransform()->Find("Arrow")->GetGameObject()->IsActiveSelf()) << "the camera looks away";
    player.Death();
    Frames(2);
    EXPECT_FALSE(player.NameText()->IsActiveAndEnabled());
    EXPECT_FALSE(marker->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(pointer->GetTransform()->Find("Arrow")->GetGameObject()->IsActiveSelf());
    // Rebirth must bring back both the name and the ring that death took away.
    player.Reborn();
    Frames(1);
    EXPECT_TRUE(player.NameText()->IsActiveAndEnabled());
    EXPECT_TRUE(marker->GetGameObject()->IsActiveInHierarchy());
}

TEST_F(VisualEffectsTest, ABubbleTakenFromThePlayerShowsASignThatRisesAndGoes) {
    ASSERT_TRUE(Launch(0));
    auto* signs = engine::FindObjectOfType<fidgo::StolenSigns>();
    ASSERT_NE(signs, nullptr);
    std::vector<fidgo::FidgoObject*> bubbles = Game().SpawnController()->CurrentLocation()->FidgosList();
    std::erase_if(bubbles, [](const fidgo::FidgoObject* b) { return !b->CanPop() || b->OwnerObject() >= 0; });
    // Four cases use up one bubble each from the back, and the first stays available as a position
    // for the pool check at the end.
    ASSERT_GE(bubbles.size(), 5u);
    const fidgo::Character& bot = *Characters().at(1);
    const fidgo::Character& other = *Characters().at(2);
    struct Case {
        const fidgo::Character* first;
        const fidgo::Character* second;
        int signs;
    };
    // A sign is due just when the player's bubble goes to someone else. Taking one from a bot,
    // bots taking from each other and the player popping their own again give none.
    for (const Case c : {Case{&Player(), &bot, 1}, Case{&bot, &Player(), 0}, Case{&bot, &other, 0}, Case{&Player(), &Player(), 0}}) {
        SCOPED_TRACE(testing::Message() << c.first->IndexCharacter() << " then " << c.second->IndexCharacter());
        fidgo::FidgoObject& bubble = *bubbles.back();
        bubbles.pop_back();
        bubble.GetDamage(fidgo::InfoAttack(c.first->IndexCharacter(), c.first->BaseColor()));
        // Readies the bubble for its second hit. The first case depends on the former owner still
        // being known after this call.
        bubble.Init({}, 1, bubble.StartColor());
        bubble.GetDamage(fidgo::InfoAttack(c.second->IndexCharacter(), c.second->BaseColor()));
        EXPECT_EQ(signs->Showing(), c.signs);
        // Lifetime in seconds at 60 frames each, plus two frames of slack for rounding.
        Frames(static_cast<int>(fidgo::StolenSigns::LIFETIME * 60) + 2);
        EXPECT_EQ(signs->Showing(), 0) << "gone after its time";
    }
    // Asks for three more signs than the pool holds without running a frame, so none can expire;
    // the number showing must stop at the pool's size.
    for (int i = 0; i < fidgo::StolenSigns::POOL_SIZE + 3; ++i) signs->Show(bubbles[0]->GetTransform()->GetPosition());
    EXPECT_EQ(signs->Showing(), fidgo::StolenSigns::POOL_SIZE);
    EXPECT_EQ(signs->PoolSize(), static_cast<std::size_t>(fidgo::StolenSigns::POOL_SIZE)) << "the pool never grows";
}

TEST(WinClearViewTest, ABodyIsInTheWayWhenItStandsNearTheSightLineBetweenCameraAndWinner) {
    const glm::vec3 eye(0, 2, -4), winner(0, 1, 0);
    struct Case {
        glm::vec3 body;
        bool inTheWay;
    };
    // Halfway along the line, at z = -2, its height is (2 + 1) / 2 = 1.5, so the first body is
    // exactly on it. An offset of 0.6 still blocks and 2.0 does not. Bodies beyond either end, or
    // 0.2 from the winner, leave the view open.
    const Case cases[] = {
        {{0, 1.5f, -2}, true},    // on the line
        {{0.6f, 1.5f, -2}, true},  // beside it, within reach
        {{2.0f, 1.5f, -2}, false}, // well aside
        {{0, 1, 1.5f}, false},     // behind the winner
        {{0, 2, -5}, false},       // behind the camera
        {{0, 1, -0.2f}, false},    // at the winner's side
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fidgo::WinClearView::InTheWay(eye, winner, c.body, 0.38f), c.inTheWay)
            << c.body.x << ", " << c.body.y << ", " << c.body.z;
    }
}

TEST_F(VisualEffectsTest, InTheWinCloseUpABotInFrontOfTheWinnerGivesWay) {
    ASSERT_TRUE(Launch(0));
    Game().Play();
    Frames(60);
    // The player well ahead, so that the timer's end is a win.
    for (fidgo::FidgoObject* bubble : Game().SpawnController()->CurrentLocation()->FidgosList()) {
        // Credits the player, index 0, with every bubble that can be popped at this moment; the
        // Win state asserted below depends on that lead.
        if (bubble->CanPop()) bubble->GetDamage(fidgo::InfoAttack(0, Player().BaseColor()));
    }
    Game().EndGame(true, true);
    ASSERT_EQ(Player().CurrentCharacterState(), fidgo::Character::State::Win);
    Frames(150);  // the close-up's move
    const engine::Camera& camera = *engine::Camera::Main();
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    const glm::vec3 winner = Player().GetTransform()->GetPosition();
    fidgo::Character& blocker = *Characters().at(1);
    fidgo::Character& aside = *Characters().at(2);
    // Places the bot 60% of the way from camera to winner, 0.4 below the line, and the other bot
    // beyond the winner and to the side. Positions are set after the close-up has settled, since
    // they are computed from the camera's place.
    blocker.GetTransform()->SetPosition(glm::mix(eye, winner, 0.6f) - glm::vec3(0, 0.4f, 0));
    aside.GetTransform()->SetPosition(winner + glm::vec3(3, 0, 3));
    Frames(1);
    EXPECT_FALSE(blocker.GetTransform()->Find("SkinContent")->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(blocker.NameText()->IsActiveAndEnabled());
    EXPECT_TRUE(aside.GetTransform()->Find("SkinContent")->GetGameObject()->IsActiveSelf());
    // Moving the bot aside must restore its body on the next frame, so the hiding follows the
    // current position and is not a one-time switch.
    blocker.GetTransform()->SetPosition(winner + glm::vec3(-3, 0, 3));
    Frames(1);
    EXPECT_TRUE(blocker.GetTransform()->Find("SkinContent")->GetGameObject()->IsActiveSelf()) << "back once out of the way";
}

}  // namespace
}  // namespace content_test
