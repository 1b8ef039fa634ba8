#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"

namespace fuzz {

// What every fuzz target stands on, made once per process: a quiet log, the game's shipped data,
// a headless engine with an empty world, and a private scratch directory (on a memory file
// system where there is one) that is the player's storage.
class FuzzWorld {
public:
    static FuzzWorld& Get();

    engine::Engine& Engine() { return *_engine; }
    const std::filesystem::path& Scratch() const { return _scratch; }

private:
    FuzzWorld();

    std::unique_ptr<engine::Engine> _engine;
    std::filesystem::path _scratch;
};

}  // namespace fuzz
