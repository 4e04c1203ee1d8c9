/*
 * Compiles a vertex and a fragment shader behind a common header, links them, and keeps the
 * program name for the object's lifetime. A name of 0 stands for failure at each stage, from
 * compile() through the constructor to valid(). A GL context must be current for construction, and
 * for destruction unless forget() was called.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine::render {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated, and gives an empty string when the driver has
    // no log.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const std::string& text, const std::string& what, Log& log) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log.error("Renderer: shader " + what + " does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const ShaderSource& source, bool glslEs, Log& log) {
    const std::string header = shaderHeader(glslEs);
    const std::string name = source.name;
    const GLuint vertex = compile(GL_VERTEX_SHADER, header + source.vertex, name + ".vert", log);
    // Compiled even if the vertex stage failed, so that the errors of both are logged in one run.
    const GLuint fragment =
        compile(GL_FRAGMENT_SHADER, header + source.fragment, name + ".frag", log);
    if (vertex && fragment) {
        _program = glCreateProgram();
        glAttachShader(_program, vertex);
        glAttachShader(_program, fragment);
        glLinkProgram(_program);
        GLint ok = GL_FALSE;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            log.error("Renderer: program " + name + " does not link: " + infoLog(_program, true));
            glDeleteProgram(_program);
            _program = 0;
        }
    }
    // GL keeps an attached shader until its program is deleted, so dropping the names here does
    // not harm a linked program.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

GLint GlProgram::uniform(const char* name) {
    auto found = _uniforms.find(name);
    if (found != _uniforms.end()) return found->second;
    const GLint location = glGetUniformLocation(_program, name);
    // A location of -1 is stored as well, so a missing uniform is looked up in the driver only
    // once.
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace engine::render
