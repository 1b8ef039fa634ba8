/*
 * Builds the engine and its systems in the constructor, runs them a frame at a time and takes them
 * down in a set order. A window is optional: if none was asked for or none opens, SDL input is
 * left out and drawing goes to a null backend, so HasWindow tells the real state where the options
 * may not. Launch comes before the first Frame, and Present follows each Frame.
 */
#include "app/GameHost.h"

#include <SDL.h>

#include "app/SdlInput.h"
#include "app/WorldSoundSystem.h"
#include "engine/core/Log.h"
#include "engine/device/Window.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/GroundHeightCache.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInputSystem.h"
#include "game/content/AgentBody.h"
#include "game/content/Content.h"
#include "game/content/Worlds.h"

namespace fidgo_app {
namespace {

}  // namespace

GameHost::GameHost(const Options& options) : _options(options) {
    engine::Engine::Options engineOptions;
    // Follows the request, not the outcome: a windowed run whose window fails to open still keeps
    // fixedFrameTime off.
    engineOptions.fixedFrameTime = options.headless;
    engineOptions.development = options.development;

    if (!options.headless) {
        engine::Window::Options window;
        window.width = options.size.x;
        window.height = options.size.y;
        window.fullscreen = options.fullscreen;
        _window = engine::Window::Create(window);
        if (!_window) engine::Log::Warning("No window could be opened: running without one");
    }
    _engine = std::make_unique<engine::Engine>(engineOptions);

    // Each system takes its own slot in the frame (see EngineSystem::SlotType).
    _uiInput = std::make_unique<engine::UIInputSystem>();
    _engine->AddSystem(_uiInput.get());
    if (_window) {
        _sdlInput = std::make_unique<SdlInput>(*_engine, *_window, *_uiInput);
        _engine->AddSystem(_sdlInput.get());
    }
    _navigation = std::make_unique<engine::NavigationSystem>();
    _navigation->SetObjectMovedHook(&fidgo::AgentBody::Follow);
    _engine->AddSystem(_navigation.get());
    _physics = std::make_unique<engine::PhysicsSystem>();
    _engine->AddSystem(_physics.get());
    _sound = std::make_unique<WorldSoundSystem>(!options.headless || options.sound);
    _engine->AddSystem(_sound.get());

    std::unique_ptr<engine::RenderBackend> backend;
    if (_window) {
        if (auto gl = engine::GLRenderBackend::Create(*_window)) {
            if (_window->IsSoftwareRenderer()) gl->ConfigureForSoftware();
            // Comes after ConfigureForSoftware so that a scale asked for has the last word; 0
            // leaves the backend's own choice.
            if (options.renderScale > 0.0f) gl->SetRenderScale(options.renderScale);
            gl->SetWaitForPicture(options.waitForPicture);
            backend = std::move(gl);
        }
    }
    // Also reached with a window open when the GL backend could not be created.
    if (!backend) backend = std::make_unique<engine::NullRenderBackend>(options.size);
    _render = std::make_unique<engine::RenderSystem>(std::move(backend));
    _engine->AddSystem(_render.get());
    // Shadows lie on the platform, whose parts stand still: its heights are cached per cell.
    _render->SetGroundProbe([ground = std::make_shared<engine::GroundHeightCache>(engine::LayerMask::Of(8))](
                                const glm::vec3& from) { return ground->HeightBelow(from + glm::vec3(0, 0.5f, 0)); });
    // Without a picture (headless) the world is gathered only when a report asks what it costs.
    _render->SetWorldGather(engine::RenderSystem::GatherType::WhenDrawn);
    // The drawable's size can differ from the size asked for, as on high-density displays or in
    // fullscreen.
    const glm::ivec2 size = _window ? _window->DrawableSize() : options.size;
    engine::Canvas::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
}

GameHost::~GameHost() {
    if (_engine) _engine->NotifyApplicationQuit();
    // The world's objects go first, while every system still exists; then the systems, the
    // window last.
    _render.reset();
    // Left to the members' declaration order, the engine would be destroyed after the systems
    // added to it; the explicit resets put it ahead of all but the renderer.
    _engine.reset();
    _physics.reset();
    _navigation.reset();
    _sound.reset();
    _uiInput.reset();
    _sdlInput.reset();
    _window.reset();
}

// Stops before a world is registered when the content fails, and registers the worlds before
// loading, since the first one is looked up by its name.
bool GameHost::Launch() {
    if (!fidgo::Content::Register()) return false;
    fidgo::Worlds::Register(*_engine);
    _engine->LoadWorldNow(fidgo::Worlds::FIRST_WORLD);
    return true;
}

bool GameHost::Frame() {
    _engine->Frame();
    return !_engine->IsQuitRequested();
}

// Kept apart from Frame so that the picture can be saved before the swap, as Application does for
// its screenshot.
void GameHost::Present() {
    if (_window) _window->Swap();
}

}  // namespace fidgo_app
