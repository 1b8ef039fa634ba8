/*
 * Fills the one process-wide table of GL function pointers by looking each name up through the
 * window layer.
 */
#include "engine/render/GLApi.h"

#include "engine/core/Log.h"
#include "engine/device/Window.h"

namespace engine {

GLApi& GLApi::Get() {
    static GLApi api;
    return api;
}

bool GLApi::Load() {
    bool complete = true;
// Carries on after a missing name, so a single failed load logs every absent function; the pointer
// stays null.
#define ENGINE_GL_LOAD(type, name)                                                   \
    name = reinterpret_cast<type>(Window::GetProcAddress("gl" #name));               \
    if (name == nullptr) {                                                           \
        Log::Errorf("OpenGL: the driver lacks gl{}", #name);                         \
        complete = false;                                                            \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    _loaded = complete;
    return complete;
}

}  // namespace engine
