/*
 * Adds a hidden GL window and a render system to the headless engine, and removes both before the
 * base fixture destroys the engine.
 */
#include "support/GLWindowFixture.h"

#include "engine/render/GLRenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace testing_support {

void GLWindowFixture::OpenWindow(int width, int height) {
    engine::Window::Options options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.preferGles = GetParam();
    _window = engine::Window::Create(options);
    // The skip and assert macros return from this function only; a test must check for a skip or
    // failure before it uses Window() or Render().
    if (!_window) GTEST_SKIP() << "no GL context here";
    if (_window->IsGles() != GetParam()) GTEST_SKIP() << "the driver has no " << (GetParam() ? "ES" : "desktop") << " context";
    auto backend = engine::GLRenderBackend::Create(*_window);
    ASSERT_NE(backend, nullptr) << "a context was made but the backend could not start";
    _system = std::make_unique<engine::RenderSystem>(std::move(backend));
    // The engine gets a plain pointer; _system keeps ownership.
    Engine().AddSystem(_system.get());
}

void GLWindowFixture::TearDown() {
    // The render system's backend was created from the window, so it goes first. After a skip
    // either pointer may be null, and reset() accepts that.
    _system.reset();
    _window.reset();
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    engine::Canvas::SetScreenSize({engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT});
    EngineFixture::TearDown();
}

std::string ContextName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "GLES" : "Desktop"; }

}  // namespace testing_support
