/*
 * Creates the SDL window with its GL context, keeps their state, and turns SDL window events into
 * resize notices and the shown state passed to Device. Create walks a list of context kinds from
 * most to least wanted and returns the first that works, with one plainer retry for software
 * renderers. The constructor is private, so a Window from Create has both its native window and
 * its context. SetFullscreen and HandleEvent share the last announced drawable size, which keeps
 * HandleEvent from raising Resized for a size already announced.
 */
#include "engine/device/Window.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace engine {
namespace {

// Names in GL_RENDERER of rasterisers that run on the CPU.
constexpr const char* SOFTWARE_RENDERERS[] = {"llvmpipe", "softpipe", "swrast", "SwiftShader"};

// The current context's GL_RENDERER, empty when it cannot be read.
std::string CurrentRenderer() {
    using GetStringFn = const unsigned char* (*)(unsigned int);
    // Needs a current context; Create calls this right after SDL_GL_CreateContext, which makes the
    // new one current.
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

// Looks for the names anywhere in the string, as drivers add details around them. An empty
// renderer matches none and so counts as hardware.
bool IsSoftware(const std::string& renderer) {
    return std::any_of(std::begin(SOFTWARE_RENDERERS), std::end(SOFTWARE_RENDERERS),
                       [&renderer](const char* name) { return renderer.find(name) != std::string::npos; });
}

struct ContextKind {
    bool gles;
    int samples;
    bool depth = true;
};

// Must run before SDL_CreateWindow, because SDL picks the window's pixel format from these
// attributes. The reset drops what an earlier attempt had set.
void SetAttributes(const ContextKind& kind) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kind.depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kind.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, kind.samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, kind.samples > 1 ? kind.samples : 0);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Errorf("Window: video could not start: {}", SDL_GetError());
        return nullptr;
    }
    // With 4 samples and preferGles off the order is OpenGL 3.3 with 4, OpenGL 3.3 with 0, ES 3.0
    // with 4, ES 3.0 with 0.
    std::vector<ContextKind> kinds;
    for (bool gles : {options.preferGles, !options.preferGles}) {
        if (options.msaaSamples > 1) kinds.push_back({gles, options.msaaSamples});
        kinds.push_back({gles, 0});
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Limits the software retry to one. If the plainer context fails, the remaining kinds are
    // accepted as they are, even in software.
    bool triedPlainer = false;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // A copy, because the insert below can reallocate the vector and leave a reference
        // dangling.
        const ContextKind kind = kinds[k];
        SetAttributes(kind);
        SDL_Window* native = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              options.width, options.height, flags);
        if (native == nullptr) {
            Log::Infof("Window: no window for {} with {} samples: {}", kind.gles ? "OpenGL ES 3.0" : "OpenGL 3.3",
                       kind.samples, SDL_GetError());
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(native);
        if (context == nullptr) {
            Log::Infof("Window: no {} context with {} samples: {}", kind.gles ? "OpenGL ES 3.0" : "OpenGL 3.3",
                       kind.samples, SDL_GetError());
            SDL_DestroyWindow(native);
            continue;
        }
        // A rasteriser that runs on the CPU pays for every sample, and the backend draws its world
        // into a target of its own, so the window's depth buffer would only take memory: such a
        // context is made once more, plainer, straight away.
        const bool dropSamples = kind.samples > 1 && !options.multisampleInSoftware;
        const bool dropDepth = kind.depth && !options.depthInSoftware;
        if ((dropSamples || dropDepth) && !triedPlainer && IsSoftware(CurrentRenderer())) {
            Log::Infof("Window: {} renders in software:{}{}", CurrentRenderer(), dropSamples ? " no multisampling" : "",
                       dropDepth ? " no depth buffer" : "");
            triedPlainer = true;
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(native);
            // With default options, 4 samples with depth becomes 0 samples without depth, on the
            // same API.
            const ContextKind plainer{kind.gles, dropSamples ? 0 : kind.samples, !dropDepth && kind.depth};
            // Placed at k + 1 so that it is the next kind tried, ahead of the other fallbacks.
            kinds.insert(kinds.begin() + static_cast<std::ptrdiff_t>(k) + 1, plainer);
            continue;
        }
        // std::make_unique cannot reach the private constructor. From here the window owns both
        // handles and its destructor frees them.
        std::unique_ptr<Window> window(new Window());
        window->_window = native;
        window->_hasDepth = kind.depth;
        window->_context = context;
        window->_gles = kind.gles;
        int samples = 0;
        // Reads back what the driver granted, which can differ from the number asked for.
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        window->_msaaSamples = samples > 1 ? samples : 0;
        window->_software = IsSoftware(CurrentRenderer());
        window->_fullscreen = options.fullscreen;
        // Acts on the current context, which is still the new one. A refusal does not fail Create;
        // it leaves _vsync false.
        window->SetVSync(options.vsync);
        SDL_GL_GetDrawableSize(native, &window->_drawableSize.x, &window->_drawableSize.y);
        // Agrees with the initial _hasFocus and _minimized, until HandleEvent reports otherwise.
        Device::SetShown(true);
        Log::Infof("Window: {} x {} ({} x {} pixels), {}, {} samples", options.width, options.height,
                   window->_drawableSize.x, window->_drawableSize.y, window->ContextName(), window->_msaaSamples);
        return window;
    }
    Log::Error("Window: no OpenGL 3.3 or OpenGL ES 3.0 context could be created");
    // Balances SDL_InitSubSystem, which SDL counts; for a window that was created, the destructor
    // does this.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

// The context goes before its window, and the video subsystem last, since both depend on it.
Window::~Window() {
    if (_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

// Asks SDL afresh, so it can be ahead of _drawableSize until the size event is handled.
glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

std::string Window::ContextName() const { return _gles ? "OpenGL ES 3.0" : "OpenGL 3.3"; }

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen) return;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warningf("Window: fullscreen could not be {}: {}", fullscreen ? "entered" : "left", SDL_GetError());
        return;
    }
    // Set only once SDL has agreed, so a refused switch can be tried again.
    _fullscreen = fullscreen;
    // Stored before Resized is raised, so a later size event with the same size raises nothing
    // more. Resized is raised here even when the size did not change.
    SDL_GL_GetDrawableSize(_window, &_drawableSize.x, &_drawableSize.y);
    _resized.Invoke(_drawableSize);
}

bool Window::SetVSync(bool vsync) {
    // The swap interval belongs to the current context, so this window's context must be current.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
        Log::Infof("Window: vsync {} refused: {}", vsync ? "on" : "off", SDL_GetError());
        return false;
    }
    _vsync = vsync;
    return true;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) == 0; }

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL can send both events for one resize; the comparison below lets only the first raise
        // Resized.
        case SDL_WINDOWEVENT_RESIZED: {
            glm::ivec2 size;
            // The event carries screen coordinates, so the size in pixels is queried instead.
            SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
            if (size != _drawableSize) {
                _drawableSize = size;
                _resized.Invoke(size);
            }
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: _hasFocus = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: _hasFocus = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: _minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: _minimized = false; break;
        default: break;
    }
    // Both conditions count: a window restored without focus stays reported as hidden until focus
    // is gained too.
    Device::SetShown(_hasFocus && !_minimized);
    return true;
}

}  // namespace engine
