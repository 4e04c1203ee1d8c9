#pragma once
// The OpenGL 3.3 / ES 3.0 renderer. Each frame takes draw lists between begin() and end():
// lit meshes and models with a soft shadow map, camera-facing billboards, then screen UI.
// It knows nothing of scene objects; positions in the UI are drawable pixels from the top-left.

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelFile.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/StillCasters.h"
#include "platform/FileService.h"
#include "platform/Log.h"

namespace engine::render {

class GlProgram;

class GpuResources;

/// Handles: 0 is none. They stay valid for the renderer's lifetime.
struct MeshId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
};
struct ModelId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
};
struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
};

struct FrameSetup {
    Camera camera;
    Lighting lighting;
    glm::ivec2 viewport{1280, 720};             // drawable pixels
    glm::vec3 background{0.98f, 0.86f, 0.66f};  // behind the restaurant
};

/// A screen rectangle in pixels: top-left corner and size.
struct Rect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
};

enum class Align { Left, Centre, Right };

struct TextStyle {
    float size = 32.0f;  // pixel height of a line (world units on billboards)
    glm::vec4 colour{1.0f};
    glm::vec4 outlineColour{0.0f};  // drawn only when its alpha is above 0
    float outline = 0.35f;          // outline width, 0..1 of the widest one the font allows
    Align align = Align::Left;      // which end of the text `position` is
};

/// Where a billboard sorts among the others, which are drawn far to near: by the distance of
/// `anchor` from the camera. Pictures that share an anchor (an order balloon and what it shows)
/// stack by `layer`, the higher ones behind, wherever the camera stands.
struct BillboardOrder {
    glm::vec3 anchor{0.0f};
    float layer = 0.0f;
};

/// Whether end() draws a frame that would show just what the window shows already.
enum class Redraw { Always, WhenChanged };

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    bool shadowCacheDrawn = false;  // the still casters' shadow cache was drawn anew
};

class Renderer {
  public:
    static constexpr int kShadowMapSize = 1024;  // texels a side at full render scale
    // A model whose bounding sphere's radius shows smaller than this many pixels of the scene
    // is drawn in its coarse form (half the segments): in a 1280x720 window at full scale the
    // food on the counters and the chairs at the back are, the characters (about 45 pixels) are
    // not; at half scale they are too.
    static constexpr float kCoarsePixels = 30.0f;

    /// Builds the programs, the shadow map and the font, reading the game's data (fonts/,
    /// models/, textures/) through `files`, which must outlive the renderer. Needs a current GL
    /// context; nullptr and an error line when it fails.
    static std::unique_ptr<Renderer> create(const FileService& files, Log& log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The generated primitive of unit size (see ShapeParams), built once.
    MeshId primitive(Shape shape);
    /// Uploads a mesh of our own.
    MeshId addMesh(const MeshData& mesh);
    /// The model data/models/<name>.json, loaded on first use; nothing and an error line when
    /// the file is missing or malformed.
    std::optional<ModelId> model(std::string_view name);
    /// The picture data/textures/<name>.png, loaded on first use; nothing and an error line
    /// when it cannot be read.
    std::optional<TextureId> texture(std::string_view name);
    /// Uploads a picture of our own (premultiplied alpha).
    TextureId addTexture(const Image& image);

    /// Starts a frame; draw calls are collected until end().
    void begin(const FrameSetup& setup);
    /// A lit mesh; `colour` tints it (primitives take it fully) and its alpha fades it.
    /// Things that lie flat on the floor draw faster with `castsShadow` false.
    void drawMesh(MeshId mesh, const glm::mat4& transform, glm::vec4 colour = glm::vec4(1.0f),
                  bool castsShadow = true);
    /// A lit model; `tint` colours its tinted parts, its alpha fades the whole model.
    void drawModel(ModelId model, const glm::mat4& transform, glm::vec4 tint = glm::vec4(1.0f),
                   bool castsShadow = true);
    /// A picture facing the camera, centred on `centre`, `size` in world units; it sorts by its
    /// own centre unless an order is given.
    void drawBillboard(TextureId texture, glm::vec3 centre, glm::vec2 size,
                       glm::vec4 tint = glm::vec4(1.0f),
                       std::optional<BillboardOrder> order = std::nullopt);
    /// Text facing the camera, centred on `centre`; style.size is the line height in world units.
    void drawBillboardText(std::string_view text, glm::vec3 centre, const TextStyle& style);
    /// A filled rectangle with rounded corners on the screen.
    void drawRect(const Rect& rect, float cornerRadius, glm::vec4 colour);
    /// A picture stretched over the rectangle.
    void drawImage(TextureId texture, const Rect& rect, glm::vec4 tint = glm::vec4(1.0f));
    /// Text whose first line's top is at position.y; position.x is its left end, centre or
    /// right end as style.align says.
    void drawText(std::string_view text, glm::vec2 position, const TextStyle& style);
    /// Draws everything collected since begin(). With Redraw::WhenChanged a frame that would
    /// show just what the last drawn one showed is not drawn, and the window keeps its picture.
    /// Returns whether the frame was drawn (then present it).
    bool end(Redraw redraw = Redraw::Always);
    /// The window's picture was lost (uncovered, or its buffers replaced): the next end() draws.
    void forgetShown() { _pictureShown = 0; }

    /// Width and height of the text in pixels at the given line height.
    glm::vec2 measureText(std::string_view text, float size) const;
    /// Where a world point shows on the screen of the current frame, in pixels (z: depth 0..1).
    glm::vec3 worldToScreen(glm::vec3 point) const;
    /// Counts of the last end().
    RenderStats stats() const { return _stats; }

    static constexpr float kLeastRenderScale = 0.3f;
    /// Draws the 3D scene (meshes and billboards) at this share of the viewport's width and
    /// height, kLeastRenderScale to 1, and scales it up to the viewport; the UI is drawn at full
    /// resolution on top. Fewer pixels shaded is what a software rasteriser needs.
    void setRenderScale(float scale);
    float renderScale() const { return _renderScale; }

    /// Lets go of every GPU object (programs, meshes, textures, the font atlas, the shadow map),
    /// as when the system takes the GL context away; with `contextLost` they died with it and
    /// are not deleted. Ids stay valid; frames draw nothing until rebuildGpu().
    void dropGpu(bool contextLost);
    /// Makes every GPU object again on the current context from the copies the renderer keeps;
    /// false and an error line when the context cannot.
    bool rebuildGpu();

  private:
    // What a rebuild uploads again, by id - 1.
    struct MeshSource {
        MeshData data;
        std::uint32_t shadowMesh;  // drawn for it into the shadow map: itself, a stand-in, 0 none
        std::uint32_t coarseMesh;  // drawn for it when it is small on the screen: itself or coarser
        float height;              // of its bounds
        glm::vec3 centre;          // of a sphere around it
        float radius;
        std::optional<TilePattern> tiles;  // a tiled floor, drawn by the tiled program
    };
    struct MeshDraw {
        std::uint32_t mesh;
        glm::mat4 transform;
        glm::vec4 colour;
        bool castsShadow;
        bool shadowCached;  // its shadow is in the still casters' cache
        bool seen;          // inside the camera's view: drawn in the lit pass
        bool coarse;        // small on the screen: its coarse mesh is drawn in the lit pass
    };
    // Consecutive instances of one mesh in the frame's instance buffer, drawn with one call.
    struct InstanceRun {
        std::uint32_t mesh;
        std::uint32_t first, count;
        bool castsShadow, shadowCached, seen, coarse;
    };
    enum class Pass { Lit, CachedShadow, MovingShadow };
    struct BillboardDraw {
        float depth, layer;
        std::uint32_t texture;
        std::vector<std::pair<std::array<glm::vec3, 4>, std::array<glm::vec2, 4>>> quads;
        glm::vec4 colour, params, outline;
    };

    Renderer(std::unique_ptr<GpuResources> gpu, Font font, const FileService& files, Log& log);
    MeshId addMesh(const MeshData& mesh, const MeshData* shadowStandIn);
    void uploadInstances();
    void pointInstances(std::uint32_t first);
    void drawRuns(std::size_t begin, std::size_t end, Pass pass);
    void drawScene(glm::ivec2 viewport, glm::ivec2 sceneSize, bool intoTarget);
    void setLighting(GlProgram& program);
    void useTiled(const TilePattern& tiles);
    void drawCovered();
    void drawShadows();
    std::uint64_t sceneFingerprint() const;
    std::uint64_t pictureFingerprint(std::uint64_t scene) const;
    int shadowMapTexels() const;
    float pixelsOnScreen(const MeshSource& mesh, const glm::mat4& transform) const;
    void drawSprites(const SpriteBatch& batch, const glm::mat4& projection);
    bool bindSceneTarget(glm::ivec2 size);

    std::unique_ptr<GpuResources> _gpu;  // null while dropped
    std::vector<MeshSource> _meshes;
    std::vector<Image> _images;
    Font _font;
    const FileService& _files;
    Log& _log;
    std::unordered_map<std::string, ModelId> _models;
    std::unordered_map<std::string, TextureId> _textures;
    std::unordered_map<int, MeshId> _primitives;

    FrameSetup _frame;
    glm::mat4 _viewProjection{1.0f};
    glm::mat4 _lightViewProjection{1.0f};
    std::array<glm::vec4, 6> _viewPlanes{};  // the camera's frustum, facing in
    StillCasters _stillCasters;
    std::vector<std::uint64_t> _casterKeys;
    bool _shadowMapFailed = false;    // logged once
    bool _sceneTargetFailed = false;  // logged once; the scene is drawn into the window then
    std::uint64_t _sceneShown = 0;    // the fingerprint of the last drawn frame's scene
    std::uint64_t _pictureShown = 0;  // and of the whole frame, interface included; 0: none
    bool _sceneKept = false;          // the scene target holds it
    std::optional<glm::vec4>
        _cover;  // an opaque rectangle over the whole viewport, drawn as the clear
    std::vector<MeshDraw> _opaque, _transparent;
    std::vector<MeshDraw>
        _instances;                  // opaque by mesh, then see-through far to near: uploaded as is
    std::vector<InstanceRun> _runs;  // the opaque ones first, then one per see-through draw
    std::size_t _opaqueRuns = 0;
    std::vector<BillboardDraw> _billboards;
    SpriteBatch _ui, _world;
    RenderStats _stats;
    float _renderScale = 1.0f;
};

}  // namespace engine::render
