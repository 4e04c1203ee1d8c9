#pragma once
// A linked GL program with its uniforms looked up by name once.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/render/Shaders.h"
#include "platform/Log.h"

namespace engine::render {

class GlProgram {
  public:
    /// Compiles and links; on failure the program is invalid and the driver's message is logged.
    GlProgram(const ShaderSource& source, bool glslEs, Log& log);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return _program != 0; }
    /// Drops the program's name without deleting it: it died with its context.
    void forget() { _program = 0; }
    void use() const { glUseProgram(_program); }
    /// The uniform's location, -1 when the program has none of that name (GL then ignores it).
    GLint uniform(const char* name);

  private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace engine::render
