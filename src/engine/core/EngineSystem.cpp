/*
 * Unregisters a system from the frame as it dies.
 */
#include "engine/core/EngineSystem.h"

#include "engine/core/Engine.h"

namespace engine {

EngineSystem::~EngineSystem() {
    // A system may outlive the engine.
    if (Engine::Exists()) Engine::Current().RemoveSystem(this);
}

}  // namespace engine
