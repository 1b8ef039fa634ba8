/*
 * Compiles a vertex and a fragment shader, links them and looks up uniforms by name. Build must
 * succeed before Use or Uniform mean anything, and the program must be in use when values are set
 * at the locations Uniform returns. Failures are logged with the driver's report, and the partly
 * made GL objects are deleted.
 */
#include "engine/render/GLProgram.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GLApi.h"

namespace engine {
namespace {

// The #version line must come before all other code, so it is put in front here and the shared
// source must not carry its own. ES also has no default float precision in fragment shaders, hence
// the precision lines.
constexpr const char* DESKTOP_HEADER = "#version 330 core\n";
constexpr const char* GLES_HEADER = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// The compiler's or linker's report on a shader or a program.
template <class GetValue, class GetLog>
std::string Report(GLuint object, GetValue getValue, GetLog getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator, and is 0 when there is no log; at least one
    // zeroed byte keeps the result a valid empty string.
    std::vector<char> report(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getLog(object, static_cast<GLsizei>(report.size()), nullptr, report.data());
    return report.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source, bool gles) {
    const GLApi& gl = GLApi::Get();
    const GLuint shader = gl.CreateShader(stage);
    const char* parts[] = {gles ? GLES_HEADER : DESKTOP_HEADER, source};
    // Null lengths mean that both parts are null-terminated; GL joins them into one source.
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Errorf("OpenGL: the {} {} shader does not compile: {}", name,
                    stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    Report(shader, gl.GetShaderiv, gl.GetShaderInfoLog));
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::~GLProgram() {
    if (_id != 0 && GLApi::Get().IsLoaded()) GLApi::Get().DeleteProgram(_id);
}

bool GLProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource, bool gles) {
    const GLApi& gl = GLApi::Get();
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource, gles);
    // Skipped after a failed vertex shader, so the zero fragment below stands for either failure.
    const GLuint fragment = vertex != 0 ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource, gles) : 0;
    if (fragment == 0) {
        if (vertex != 0) gl.DeleteShader(vertex);
        return false;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // Detached, the shaders go at once: attached, the driver keeps each one's compiled form
    // for as long as the program lives, though the linked program no longer needs it.
    gl.DetachShader(program, vertex);
    gl.DetachShader(program, fragment);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Errorf("OpenGL: the {} shaders do not link: {}", name,
                    Report(program, gl.GetProgramiv, gl.GetProgramInfoLog));
        gl.DeleteProgram(program);
        return false;
    }
    // Set only after a successful link, so a failed Build leaves the earlier id and locations as
    // they were.
    _id = program;
    // Locations belong to one linked program and mean nothing in the next.
    _uniforms.clear();
    return true;
}

void GLProgram::Use() const { GLApi::Get().UseProgram(_id); }

int GLProgram::Uniform(const char* name) {
    const auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    const int location = GLApi::Get().GetUniformLocation(_id, name);
    // A -1 is remembered too, which spares asking the driver again; GL ignores values set at
    // location -1.
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace engine
