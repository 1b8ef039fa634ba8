/*
 * Sets up and takes down the engine around a test: process-wide settings and the random seed come
 * first, then storage, log capture and engine.
 */
#include "support/EngineFixture.h"

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace testing_support {

void EngineFixture::SetUp() {
    engine::Log::SetConsole(std::getenv("FIDGO_TEST_LOG") != nullptr);
    engine::Log::SetEnabled(true);
    if (const char* data = std::getenv("FIDGO_DATA_DIR")) engine::Assets::SetDataDirectory(data);
    engine::Random::Seed(12345);
    // Storage is redirected before the engine exists, so nothing the engine writes lands in the
    // previous directory.
    _storage = std::make_unique<ScopedStorageDirectory>();
    _logs = std::make_unique<LogCapture>();
    _engine = std::make_unique<engine::Engine>();
    _engine->RegisterWorld("test", [] {});
    _engine->LoadWorldNow("test");
}

void EngineFixture::TearDown() {
    // Reverse of creation: the engine goes while its log capture and temporary storage still
    // exist.
    _engine.reset();
    _logs.reset();
    _storage.reset();
}

}  // namespace testing_support
