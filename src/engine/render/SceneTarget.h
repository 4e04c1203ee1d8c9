#pragma once
// The offscreen colour and depth buffers the 3D scene is drawn into (the window has no depth
// buffer), and the showing of that picture on the window: copied as it is at full scale, scaled
// up with nearest texels below it. The scaling is one drawn triangle: the software rasteriser
// takes a slow path for a scaled framebuffer blit (about 6 ms a frame at 1280x720) and a fast
// one for a plain textured draw; an unscaled blit is a plain copy.

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

#include "engine/render/GlProgram.h"

namespace engine::render {

class SceneTarget {
  public:
    SceneTarget() = default;
    /// Deletes the GL objects, unless forget() said they died with their context.
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Binds the target for drawing at `size` pixels, (re)making its buffers when the size
    /// changed; false when the driver cannot make them.
    bool bind(glm::ivec2 size);
    /// Shows the picture on the window's framebuffer, filling `viewport`: a copy when it has the
    /// viewport's size, else scaled up with `upscale` (the upscale shader). Leaves that
    /// framebuffer bound and blending off.
    void showOn(glm::ivec2 viewport, const GlProgram& upscale) const;
    /// The context is gone and its objects with it: nothing is deleted at destruction.
    void forget() { _framebuffer = _colour = _depth = _noVertices = 0; }

  private:
    void release();

    GLuint _framebuffer = 0, _colour = 0, _depth = 0;  // a texture and a renderbuffer
    GLuint _noVertices = 0;  // the vertex array the triangle is drawn with: it reads no attributes
    glm::ivec2 _size{0};
};

}  // namespace engine::render
