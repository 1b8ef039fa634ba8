#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// Private to the GL backend: a linked shader program. The same GLSL source serves OpenGL 3.3
// and OpenGL ES 3.0; only the #version line in front of it differs.
class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // False, with the compiler's or linker's report logged under `name`, on failure.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, bool gles);
    void Use() const;
    // -1 for a uniform the program does not use.
    int Uniform(const char* name);

private:
    unsigned _id = 0;
    std::unordered_map<std::string, int> _uniforms;
};

}  // namespace engine
