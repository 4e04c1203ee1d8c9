#pragma once
// The window: SDL2 with an OpenGL 3.3 core context (or OpenGL ES 3.0, asked for or when the
// driver refuses a core one), input gathering and screenshots.

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/window/Input.h"
#include "platform/Log.h"

struct SDL_Window;
struct _SDL_GameController;

namespace engine {

struct WindowConfig {
    std::string title = "Restaurant";
    glm::ivec2 size{1280, 720};  // window size in screen units
    bool vsync = true;
    bool fullscreen = false;
    float stickDeadZone = 0.2f;  // radial dead zone of the gamepad's left stick
    bool gles = false;           // OpenGL ES 3.0 from the start, as a phone has
};

class Window {
  public:
    /// Opens the window and makes its GL context current: desktop 3.3 core, else ES 3.0 (only ES
    /// with `gles`); nullptr and an error line on failure.
    static std::unique_ptr<Window> open(const WindowConfig& config, Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Gathers the input that arrived since the last call. F11 also toggles fullscreen here.
    FrameInput poll();
    /// Sleeps until input arrives for poll() or `seconds` have passed, whichever comes first.
    void waitForInput(double seconds);
    /// Shows the frame drawn since the last call.
    void present();

    /// Size of the GL drawable in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    /// Pixels per screen unit: 1 on ordinary screens, 2 on a typical high-DPI one.
    float uiScale() const;

    /// Turns vertical sync on or off; false when the driver refuses.
    bool setVsync(bool on);
    void setFullscreen(bool on);
    bool fullscreen() const { return _fullscreen; }
    /// Whether the context is OpenGL ES.
    bool gles() const { return _gles; }

    /// Writes the current back buffer to a PNG file; false and an error line when it cannot.
    bool screenshot(const std::string& path);

  private:
    Window(SDL_Window* window, void* context, bool gles, const WindowConfig& config, Log& log);
    void openFirstGamepad();
    void closeGamepad(int instanceId);
    int fingerPointer(long long fingerId, bool pressing);

    SDL_Window* _window;
    void* _context;  // SDL_GLContext
    _SDL_GameController* _gamepad = nullptr;
    float _deadZone;
    bool _fullscreen;
    bool _gles;
    Log& _log;
    std::map<long long, int> _fingers;  // SDL finger id -> our pointer id
};

}  // namespace engine
