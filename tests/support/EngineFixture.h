#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/LogCapture.h"
#include "support/ScopedStorageDirectory.h"

namespace testing_support {

// A headless engine with an empty world "test", the fixed 1/60 s frame and a seeded random
// source. The log is captured and kept off the console; the player's files go to a fresh
// temporary directory.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& Engine() { return *_engine; }
    void Frames(int count) { _engine->RunFrames(count); }
    LogCapture& Logs() { return *_logs; }

private:
    std::unique_ptr<ScopedStorageDirectory> _storage;
    std::unique_ptr<LogCapture> _logs;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testing_support
