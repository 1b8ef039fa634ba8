#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The game's window and its GL context: OpenGL 3.3 core where the driver has it, else OpenGL ES
// 3.0, each with multisampling when available. Works on a desktop, under a virtual X server and
// with SDL's offscreen driver (no display at all).
class Window {
public:
    struct Options {
        std::string title = "Fidgo Arena";
        int width = 720;
        int height = 1280;
        bool fullscreen = false;
        bool vsync = true;
        // A hidden window still draws and can be read back (tests, benchmarks, screenshots).
        bool hidden = false;
        bool resizable = true;
        // Samples per pixel to ask for; 0 or 1 turns multisampling off.
        int msaaSamples = 4;
        // A rasteriser that runs on the CPU pays for every sample (a frame of the densest level
        // costs about a fifth more with a 4-sample buffer), so it gets a single-sampled window
        // unless this asks otherwise.
        bool multisampleInSoftware = false;
        // Likewise a software rasteriser's window gets no depth buffer (its world is drawn into a
        // target with one of its own, see GLRenderBackend) unless this asks for it.
        bool depthInSoftware = false;
        // Try OpenGL ES 3.0 before OpenGL 3.3 (the phone's kind of context, on a desktop).
        bool preferGles = false;
    };

    // Null, with the reason logged, when no window or no suitable context can be made.
    static std::unique_ptr<Window> Create(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In screen coordinates, and in pixels (larger on high-density screens).
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;

    bool IsGles() const { return _gles; }
    int MsaaSamples() const { return _msaaSamples; }
    // Whether the context's rasteriser runs on the CPU (every pixel costs).
    bool IsSoftwareRenderer() const { return _software; }
    // Whether the window's own picture has a depth buffer.
    bool HasDepthBuffer() const { return _hasDepth; }
    // "OpenGL 3.3" or "OpenGL ES 3.0": the kind of context asked for.
    std::string ContextName() const;

    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return _fullscreen; }
    // False when the driver refuses the change.
    bool SetVSync(bool vsync);
    bool IsVSync() const { return _vsync; }

    // Shows the picture drawn since the last swap.
    void Swap();
    // Makes this window's context current on the calling thread.
    bool MakeCurrent();
    // A GL entry point of the current context; null when missing.
    static void* GetProcAddress(const char* name);

    // Handles the events about this window; true when the event was one. Size changes raise
    // Resized; losing the input focus, or being minimised or hidden, reports the game hidden to
    // Device until the window is back and focused.
    bool HandleEvent(const SDL_Event& event);
    // Raised with the new drawable size.
    Event<glm::ivec2>& Resized() { return _resized; }

    SDL_Window* Native() const { return _window; }

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    int _msaaSamples = 0;
    bool _software = false;
    bool _hasDepth = true;
    bool _fullscreen = false;
    bool _vsync = false;
    glm::ivec2 _drawableSize{0, 0};  // as last announced through Resized
    // A window is taken to have the focus until told otherwise: under a virtual display or with
    // the offscreen driver no focus event may ever come.
    bool _hasFocus = true;
    bool _minimized = false;
    Event<glm::ivec2> _resized;
};

}  // namespace engine
