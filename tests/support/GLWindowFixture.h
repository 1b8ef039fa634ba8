#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/device/Window.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace testing_support {

// A headless engine drawing into a small hidden window with the GL backend, for each kind of
// context the driver offers (the parameter: OpenGL ES first). Skipped where the driver cannot
// make that kind of context. The screen sizes are put back afterwards.
class GLWindowFixture : public EngineFixture, public ::testing::WithParamInterface<bool> {
protected:
    void OpenWindow(int width, int height);
    void TearDown() override;

    engine::Window& Window() { return *_window; }
    engine::RenderSystem& Render() { return *_system; }

    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::RenderSystem> _system;
};

// The test suffix for the kind of context.
std::string ContextName(const ::testing::TestParamInfo<bool>& info);

}  // namespace testing_support
