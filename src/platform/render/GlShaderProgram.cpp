/*
 * Builds a program from two shader sources and looks up its uniforms, turning each failure into an
 * exception that carries the program's name. The constructor compiles both stages, links them and
 * drops the shader objects, so a finished instance owns just the program. A constructor that
 * throws never reaches the destructor, so each error path deletes what it has created.
 */
#include "platform/render/GlShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero and is 0 when there is no log; the buffer
    // keeps at least one zero byte, so the result is then an empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}
}  // namespace

GLuint GlShaderProgram::Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Fetched before the shader is deleted, since the log goes with it.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

GlShaderProgram::GlShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource)
    : m_name(name) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader has already compiled and nothing else holds it when the fragment stage
        // throws.
        glDeleteShader(vs);
        throw;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // Attached shaders are only marked for deletion here and disappear together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(m_program, true);
        glDeleteProgram(m_program);
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
}

GlShaderProgram::~GlShaderProgram() { glDeleteProgram(m_program); }

GLint GlShaderProgram::Uniform(const char* name) const {
    GLint location = glGetUniformLocation(m_program, name);
    // A declared uniform that the linker removed as unused also gives -1, so dropping its last use
    // in a shader makes this lookup throw.
    if (location < 0) throw std::runtime_error("shader '" + m_name + "' has no uniform '" + name + "'");
    return location;
}

}  // namespace engine
