#pragma once
// Draws a world with the renderer: the shown camera's view of every shown MeshView (moved by
// its Animator's controller), PictureDisplay billboards, and the canvases of the interface.

#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/view/Appearances.h"
#include "engine/view/UiLayout.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class World;
}  // namespace engine

namespace engine::view {

class SceneView {
  public:
    static constexpr float kMinPictureShare = 0.05f;  // pictures in the world read at least this
                                                       // share of the screen height

    explicit SceneView(render::Renderer& renderer);

    /// Draws one frame of the world into a viewport of drawable pixels; `held` buttons show
    /// pressed. Call between frames of the world, then present.
    void draw(World& world, glm::ivec2 viewport, const std::vector<const Button*>& held);
    /// The interface as last drawn.
    const UiLayout& layout() const { return _layout; }

  private:
    struct Wrapped {
        std::string source;
        float width = 0, size = 0;
        std::vector<std::string> lines;
    };
    void drawObject(const SceneObject& object, const glm::mat4& parent, float alpha);
    void drawElement(const UiElement& element);
    void drawLabel(const UiElement& element, const Label& label);
    const std::vector<std::string>& wrap(const Label& label, float size, float width);
    render::MeshId mesh(const std::string& model);
    render::TextureId picture(const std::string& name);

    render::Renderer& _renderer;
    UiLayout _layout;
    Appearances _appearances;
    glm::ivec2 _viewport{1};
    render::Camera _camera;
    float _clock = 0;
    std::unordered_map<std::string, render::MeshId> _meshes;  // a null id: cannot be drawn
    std::unordered_map<std::string, render::TextureId> _pictures;
    std::unordered_map<const Label*, Wrapped> _wrapped;
    render::TextureId _sparkle;
};

}  // namespace engine::view
