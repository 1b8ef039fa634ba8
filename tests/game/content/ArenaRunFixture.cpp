/*
 * Runs the game's arena world for tests, from engine systems to a match in play. SetUp adds
 * navigation and then physics; OpenArena registers the content, loads the world and steps frames
 * until the spawn controller reports its characters; PlayFor then starts the match and runs it.
 */
#include "game/content/ArenaRunFixture.h"

#include "engine/assets/Templates.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/InputAxes.h"
#include "game/content/AgentBody.h"
#include "game/content/Content.h"
#include "game/content/Worlds.h"
#include "game/match/FidgoGame.h"
#include "game/match/SpawnController.h"

namespace content_test {

// Defined here, where both systems are complete types; the header only declares them, and their
// unique_ptr members need the full type to be destroyed.
ArenaRunFixture::ArenaRunFixture() = default;
ArenaRunFixture::~ArenaRunFixture() = default;

void ArenaRunFixture::SetUp() {
    EngineFixture::SetUp();
    engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    _navigation = std::make_unique<engine::NavigationSystem>();
    // As the game host does: an agent's body carries the agent's horizontal motion.
    _navigation->SetObjectMovedHook(&fidgo::AgentBody::Follow);
    Engine().AddSystem(_navigation.get());
    _physics = std::make_unique<engine::PhysicsSystem>();
    Engine().AddSystem(_physics.get());
}

void ArenaRunFixture::TearDown() {
    // The world's objects go first, while the systems still exist.
    EngineFixture::TearDown();
    _physics.reset();
    _navigation.reset();
    // Templates, axes and the sound player outlive a single test, so they are emptied or replaced
    // for the next one.
    engine::Templates::Clear();
    engine::InputAxes::Clear();
    engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
}

bool ArenaRunFixture::OpenArena() {
    // A failed registration is only remembered: the world is loaded all the same.
    _contentRegistered = fidgo::Content::Register();
    fidgo::Worlds::Register(Engine());
    Engine().LoadWorldNow(fidgo::Worlds::GAME);
    for (int frame = 0; frame < 60; ++frame) {
        if (fidgo::FidgoGame::IsAwake() && fidgo::FidgoGame::Instance()->SpawnController() != nullptr &&
            fidgo::FidgoGame::Instance()->SpawnController()->IsSpawned()) {
            return true;
        }
        Frames(1);
    }
    return false;
}

void ArenaRunFixture::PlayFor(float seconds) {
    if (fidgo::FidgoGame::IsAwake()) fidgo::FidgoGame::Instance()->Play();
    // The frames run even when there was no game to start.
    Frames(static_cast<int>(seconds * 60));
}

}  // namespace content_test
