#include "game/content/Worlds.h"

#include "engine/core/Engine.h"
#include "game/content/ArenaWorld.h"
#include "game/content/LoadingWorld.h"

namespace fidgo {

void Worlds::Register(engine::Engine& engine) {
    engine.RegisterWorld(LOADING, &LoadingWorld::Build);
    engine.RegisterWorld(GAME, &ArenaWorld::Build);
}

}  // namespace fidgo
