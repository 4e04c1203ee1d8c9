#include "engine/render/SceneTarget.h"

namespace engine::render {

SceneTarget::~SceneTarget() { release(); }

void SceneTarget::release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colour) glDeleteTextures(1, &_colour);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_noVertices) glDeleteVertexArrays(1, &_noVertices);
    forget();
    _size = glm::ivec2(0);
}

bool SceneTarget::bind(glm::ivec2 size) {
    if (size != _size || !_framebuffer) {
        release();
        glGenTextures(1, &_colour);
        glBindTexture(GL_TEXTURE_2D, _colour);
        // Desktop GL takes the pixel order as a hint for the storage: in the window's own BGRA
        // order, Mesa's software rasteriser scales the picture up faster. ES has no such hint.
        const GLenum order = epoxy_is_desktop_gl() ? GL_BGRA : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, order, GL_UNSIGNED_BYTE,
                     nullptr);
        // Nearest texels: the software rasteriser scales up with them in about two thirds of
        // the bilinear time, which at 0.6 is what made a lower scale worth it at all.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenVertexArrays(1, &_noVertices);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            return false;
        }
        _size = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return true;
}

void SceneTarget::showOn(glm::ivec2 viewport, const GlProgram& upscale) const {
    glDisable(GL_BLEND);
    if (viewport == _size) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, viewport.x, viewport.y);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);
    upscale.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glBindVertexArray(_noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine::render
