/*
 * Compiles a vertex and a fragment source, links them and hands the program back in an owning
 * pointer, or returns null with the reason in `error`. Create runs Compile once per stage and
 * stops at the first failure, deleting the GL objects it has made so far. Uniform later asks the
 * linked program for locations and keeps the answers in a map.
 */
#include "platform/render/internal/GLProgram.h"

#include <vector>

namespace cw::gl {
namespace {

#ifdef CW_GLES
// GLSL ES gives fragment floats and sampler2DShadow no default precision, so shaders using them
// would not compile without these lines.
constexpr const char* kHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

// GL's length counts the closing zero. With no log the buffer still holds one zero byte, so the
// result is an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::size_t(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& what, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    // The header must be the first part, since #version has to precede the rest of the source.
    const char* parts[] = {kHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = what + ": " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GLProgram> GLProgram::Create(const std::string& name, const char* vertexSource,
                                             const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, "shader " + name + " (vertex)", error);
    if (!vs) return nullptr;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, "shader " + name + " (fragment)", error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader " + name + " (link): " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GLProgram>(new GLProgram(program));
}

GLProgram::~GLProgram() { glDeleteProgram(id_); }

GLint GLProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    // A -1 is stored too, so a missing uniform is looked up once; locations do not change after
    // linking.
    if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

}  // namespace cw::gl
