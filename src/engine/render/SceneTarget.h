#pragma once
// The offscreen colour and depth buffers the 3D scene is drawn into when it is drawn at less than
// the window's resolution, and the nearest-texel scaling of that picture onto the window.
// The scaling is one drawn triangle: the software rasteriser takes a slow path for a scaled
// framebuffer blit (about 6 ms a frame at 1280x720) and a fast one for a plain textured draw.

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
    /// Copies what the window's framebuffer shows into the target at `size` pixels (the
    /// window's), leaving the window's framebuffer bound; false when the target cannot be made.
    bool keepWindow(glm::ivec2 size);
    /// Scales the picture onto the window's framebuffer, filling `viewport`, with `upscale`
    /// (the upscale shader), and leaves that framebuffer bound and blending off.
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
