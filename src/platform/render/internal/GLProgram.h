// A linked GLSL program. Sources carry no #version line: it is added here, so that the same
// sources serve desktop GL 3.3 and OpenGL ES 3.0.
#pragma once

#include "platform/render/internal/GLApi.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace cw::gl {

class GLProgram {
public:
    // Nothing, with the compiler's log in `error`, when a stage does not compile or link.
    static std::unique_ptr<GLProgram> Create(const std::string& name, const char* vertexSource,
                                             const char* fragmentSource, std::string& error);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the compiler removed; GL ignores writes to it.
    GLint Uniform(const char* name);

private:
    explicit GLProgram(GLuint id) : id_(id) {}
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace cw::gl
