#pragma once
// Draws a world with the renderer: the shown camera's view of every shown MeshView (moved by
// its Animator's controller), PictureDisplay billboards, and the canvases of the interface.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/view/Appearances.h"
#include "engine/view/UiLayout.h"

namespace engine {
class Button;
class Label;
class PictureDisplay;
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
    /// pressed. Call between frames of the world, then present when it returns true: with
    /// Redraw::WhenChanged a frame that shows what the window shows already is not drawn.
    bool draw(World& world, glm::ivec2 viewport, const std::vector<const Button*>& held,
              render::Redraw redraw = render::Redraw::Always);
    /// The interface as last drawn.
    const UiLayout& layout() const { return _layout; }

  private:
    // A picture and the pictures below it in the hierarchy (a balloon, its bubble and mood
    // face): they sort as one by the top picture's place, stack by their depth behind it
    // along its own z, and grow together so the group keeps its layout.
    struct PictureGroup {
        glm::vec3 anchor;
        glm::mat4 toLocal;  // world to the top picture's object
        float growth;
    };
    struct Wrapped {
        std::string source;
        float width = 0, size = 0;
        std::vector<std::string> lines;
    };
    void drawObject(const SceneObject& object, const glm::mat4& parent, float alpha,
                    const PictureGroup* group);
    PictureGroup startGroup(glm::vec2 size, const glm::mat4& placed) const;
    void drawPicture(const PictureDisplay& display, const glm::mat4& placed, float alpha,
                     const PictureGroup& group);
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
