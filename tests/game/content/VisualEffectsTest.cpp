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
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInputSystem.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/content/CharacterPoses.h"
#include "game/content/Content.h"
#include "game/content/PopBursts.h"
#include "game/content/SkinTemplates.h"
#include "game/content/Worlds.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/InfoAttack.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"
#include "game/skins/Skin.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace content_test {
namespace {

// The whole game headless on the shipped data, the way the executable runs it, set up behind the
// menu of a level.
class VisualEffectsTest : public ::testing::Test {
protected:
    struct Host {
        testing_support::ScopedStorageDirectory storage;
        testing_support::LogCapture logs;
        engine::Engine engine{engine::Engine::Options{.fixedFrameTime = true}};
        engine::UIInputSystem input;
        engine::NavigationSystem navigation;
        engine::PhysicsSystem physics;
        engine::RenderSystem render{std::make_unique<engine::NullRenderBackend>()};

        Host() {
            engine.AddSystem(&input);
            engine.AddSystem(&navigation);
            engine.AddSystem(&physics);
            engine.AddSystem(&render);
            // A body its agent moves takes the agent's horizontal motion, as in the game's host.
            navigation.SetObjectMovedHook([](engine::NavMeshAgent& agent, const glm::vec3& velocity) {
                auto* body = agent.GetGameObject()->GetComponent<engine::Rigidbody>();
                if (body != nullptr && !body->IsKinematic()) body->SetVelocity({velocity.x, 0.0f, velocity.z});
            });
            engine::Canvas::SetScreenSize({720, 1280});
            engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
        }
        ~Host() { engine.NotifyApplicationQuit(); }
    };

    void SetUp() override {
        engine::Log::SetConsole(std::getenv("FIDGO_TEST_LOG") != nullptr);
        if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
    }
    void TearDown() override { _host.reset(); }

    // A fresh game on `level`, seeded, its match set up behind the menu.
    bool Launch(int level, std::uint64_t seed = 77) {
        _host.reset();
        engine::Random::Seed(seed);
        _host = std::make_unique<Host>();
        if (!fidgo::Content::Register()) return false;
        fidgo::Worlds::Register(_host->engine);
        _host->engine.LoadWorldNow(fidgo::Worlds::GAME);
        // The match being replaced, by handle: a new one may stand at the same address.
        engine::Ref<fidgo::FidgoGame> previous;
        if (!RunUntil([&] { return Ready(previous); }, 600)) return false;
        if (fidgo::DataManager::Instance()->LastLevel() == level) return true;
        fidgo::DataManager::Instance()->SetIdLevel(level);
        previous = fidgo::FidgoGame::Instance();
        fidgo::FidgoGame::Instance()->Restart();
        return RunUntil([&] { return Ready(previous); }, 600);
    }

    template <class F>
    bool RunUntil(F&& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) _host->engine.Frame();
        return done();
    }
    void Frames(int count) { _host->engine.RunFrames(count); }

    static fidgo::FidgoGame& Game() { return *fidgo::FidgoGame::Instance(); }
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
    static engine::Transform& Joint(const fidgo::Character& character, const char* name) {
        engine::Transform* hips = character.Skin()->SkeletonTransform()->Find(fidgo::SkinTemplates::HIPS);
        return *(name == fidgo::SkinTemplates::HIPS ? hips : hips->Find(name));
    }

    // Plays the match set up to its end and describes how it went: every character's place, score
    // and best score, the pops, and the state the random source was left in.
    std::string PlayToEnd() {
        const long pops = fidgo::FidgoObject::PopCount();
        Game().Play();
        if (!RunUntil([] { return Game().LastOutcome().decided; }, 60 * 120)) return "undecided";
        std::string report = fmt::format("place {} pops {}", Game().LastOutcome().place, fidgo::FidgoObject::PopCount() - pops);
        for (const fidgo::Character* character : Characters()) {
            const glm::vec3 at = character->GetTransform()->GetPosition();
            report += fmt::format(" | {} ({}, {}, {}) best {}", character->IndexCharacter(), at.x, at.y, at.z,
                                  character->CountPop());
        }
        return report + fmt::format(" | random {}", engine::Random::NextUInt());
    }

private:
    static bool Ready(const engine::Ref<fidgo::FidgoGame>& previous) {
        if (previous || !fidgo::FidgoGame::IsAwake()) return false;
        fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
        return game->IsConfigured() && game->SpawnController()->IsSpawned() &&
               fidgo::GameManager::Instance()->CurrentStateGame() == fidgo::StateGameEnum::Menu;
    }

    std::unique_ptr<Host> _host;
};

TEST_F(VisualEffectsTest, TheEffectsLeaveTheMatchAsItPlays) {
    // The first level, and a busy one where bots fall off and fall apart.
    for (const int level : {0, 5}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Launch(level));
        const std::string with = PlayToEnd();
        ASSERT_TRUE(Launch(level));
        if (auto* bursts = engine::FindObjectOfType<fidgo::PopBursts>()) bursts->SetEnabled(false);
        for (const fidgo::Character* character : Characters()) AnimatorOf(*character).SetController(nullptr);
        const std::string without = PlayToEnd();
        EXPECT_GT(with.size(), 40u) << with;
        EXPECT_EQ(with, without);
    }
}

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
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const glm::vec3 at = skin.MeshTransforms()[i]->GetLocalPosition();
        EXPECT_GT(glm::distance(at, rest[i]), 0.3f) << "piece " << i << " stays in place";
    }

    AnimatorOf(player).SetBool("death", false);
    Frames(1);
    EXPECT_TRUE(skin.SkeletonTransform()->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(holder->IsActiveSelf());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(skin.MeshTransforms()[i]->GetLocalPosition(), rest[i]);
        EXPECT_EQ(skin.MeshTransforms()[i]->GetLocalScale(), glm::vec3(1.0f));
    }
}

// Where every joint of a skin stands: its local placement, in one comparable record.
struct Placement {
    std::vector<glm::vec3> values;
    friend bool operator==(const Placement&, const Placement&) = default;
};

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
    float swing = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        swing = std::max(swing, std::abs(foot.GetLocalPosition().z - footAtRest.z));
    }
    EXPECT_GT(swing, 0.03f) << "the feet do not swing";

    animator.SetSpeed(0.0f);
    Frames(1);
    const Placement paused = PlacementOf(hips);
    Frames(30);
    EXPECT_EQ(PlacementOf(hips), paused) << "a paused animator moved the joints";

    animator.SetSpeed(1.0f);
    Frames(5);
    EXPECT_NE(PlacementOf(hips), paused);
}

TEST_F(VisualEffectsTest, AJumpSquashesStretchesAndSquashesAgainOnLanding) {
    ASSERT_TRUE(Launch(0));
    fidgo::Character& player = Player();
    engine::Animator& animator = AnimatorOf(player);
    engine::Transform& hips = Joint(player, fidgo::SkinTemplates::HIPS);
    auto lowest = [&](int frames) {
        float height = 10.0f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            height = std::min(height, hips.GetLocalScale().y);
        }
        return height;
    };
    Frames(30);

    animator.SetBool("end_jump", false);
    animator.SetTrigger("jump");
    EXPECT_LT(lowest(6), 0.9f) << "no squash on take-off";
    EXPECT_FALSE(animator.IsTriggerSet("jump"));
    Frames(40);
    EXPECT_GT(hips.GetLocalScale().y, 1.08f) << "no stretch in the air";

    animator.SetBool("end_jump", true);
    EXPECT_LT(lowest(6), 0.85f) << "no squash on landing";
    Frames(90);
    EXPECT_NEAR(hips.GetLocalScale().y, 1.0f, 0.05f) << "the body does not settle";
}

TEST_F(VisualEffectsTest, ANewSkinIsPosedToo) {
    ASSERT_TRUE(Launch(0));
    fidgo::Character& player = Player();
    player.SetSkin("Skin_6", true);
    Frames(2);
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
    for (std::size_t i = 0; i < bursts->PoolSize(); ++i) pool.push_back(bursts->Emitter(i));

    // A raised bubble next to the player, in the camera's view, popped by a bot once the bursts of
    // the characters' first landings have faded.
    Frames(60);
    const glm::vec3 player = Player().GetTransform()->GetPosition();
    std::vector<fidgo::FidgoObject*> bubbles = Game().SpawnController()->CurrentLocation()->FidgosList();
    std::erase_if(bubbles, [](const fidgo::FidgoObject* b) { return !b->CanPop(); });
    ASSERT_FALSE(bubbles.empty());
    fidgo::FidgoObject* bubble = *std::min_element(bubbles.begin(), bubbles.end(), [&](auto* a, auto* b) {
        return glm::distance(a->GetTransform()->GetPosition(), player) < glm::distance(b->GetTransform()->GetPosition(), player);
    });
    const engine::Color red{0.9f, 0.1f, 0.1f, 1.0f};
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
    const glm::vec3 behind = engine::Camera::Main()->GetTransform()->GetPosition() - glm::vec3(0, 0, 5);
    bursts->Burst(behind, red, true);
    for (engine::ParticleSystem* emitter : pool) EXPECT_EQ(emitter->ParticleCount(), 0);
}

}  // namespace
}  // namespace content_test
