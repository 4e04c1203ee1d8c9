#pragma once
// The shadow map and the cached depth of the casters that stand still. The cache covers twice the
// map's side on the same texel grid, so while the camera follows the player inside it each frame
// copies its part of the cache into the map and draws only what moves on top.

#include <epoxy/gl.h>

#include <optional>

#include "engine/render/Camera.h"

namespace engine::render {

class ShadowMap {
  public:
    ShadowMap() = default;
    /// Deletes the GL objects, unless forget() said they died with their context.
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// (Re)makes the map of `texels` a side and its cache when the size changed; false when the
    /// driver cannot make them.
    bool resize(int texels);
    /// The box of the frame's map around `frame`'s centre, on the cache's depth range when the
    /// cache holds it (then cached() is true for it).
    LightBox frameBox(LightBox frame) const;
    /// Whether the cache holds the depth of `frame`'s whole square.
    bool cached(const LightBox& frame) const { return _cacheBox && _cacheBox->holds(frame); }
    /// Empties the cache, now around `frame`, and binds it for drawing the still casters.
    /// Returns the cache's box.
    LightBox beginCache(const LightBox& frame);
    /// Binds the map for drawing `frame`: filled from the cache when it holds the box, else
    /// cleared.
    void beginFrame(const LightBox& frame);
    /// The cache's picture is gone (or its box is unknown): the next frame redraws it.
    void dropCache() { _cacheBox.reset(); }

    GLuint texture() const { return _map; }
    int texels() const { return _texels; }
    /// The context is gone and its objects with it: nothing is deleted at destruction.
    void forget();

  private:
    void release();

    GLuint _map = 0, _mapFramebuffer = 0;
    GLuint _cache = 0, _cacheFramebuffer = 0;
    int _texels = 0;
    std::optional<LightBox> _cacheBox;
};

}  // namespace engine::render
