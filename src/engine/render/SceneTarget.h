#pragma once
// The offscreen colour and depth buffers the 3D scene is drawn into when it is drawn at less than
// the window's resolution, and the linear-filtered scaling of that picture onto the window.

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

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
    /// Scales the picture onto the window's framebuffer, filling `viewport`, and binds that.
    void showOn(glm::ivec2 viewport) const;
    /// The context is gone and its objects with it: nothing is deleted at destruction.
    void forget() { _framebuffer = _colour = _depth = 0; }

  private:
    void release();

    GLuint _framebuffer = 0, _colour = 0, _depth = 0;  // a texture and a renderbuffer
    glm::ivec2 _size{0};
};

}  // namespace engine::render
