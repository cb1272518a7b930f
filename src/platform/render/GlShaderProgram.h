#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine {

// A linked GLSL 330 core program. Construction compiles and links; a compile or link error
// throws std::runtime_error with the driver's log and the program's name. Needs a current context
// for its whole life.
class GlShaderProgram {
public:
    GlShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    void Use() const { glUseProgram(m_program); }
    // Location of a uniform; throws when the program has no such active uniform, so that a
    // misspelt name fails at start-up rather than drawing wrong.
    GLint Uniform(const char* name) const;

private:
    static GLuint Compile(const std::string& name, GLenum stage, const char* source);

    std::string m_name;
    GLuint m_program = 0;
};

}  // namespace engine
