/*
 * Opens an SDL window with a GL context, turns SDL's events into one FrameInput per poll, and
 * shows or saves the drawn frame. Window::open() starts SDL, tries for a context and hands it with
 * its window to a Window object, whose destructor releases them. A frame runs from poll(), which
 * drains the event queue and then samples held keys and the stick, through drawing to present().
 * Mouse and finger positions both leave here in drawable pixels. The open gamepad, the finger map
 * and the fullscreen flag carry over from one poll to the next.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// SDL stick axes run from -32768 to 32767, so dividing by this gives 1 at one end and a hair
// beyond -1 at the other.
constexpr float kStickRange = 32767.0f;
#ifdef __EMSCRIPTEN__
constexpr bool kOnlyGles = true;  // a browser's WebGL2 is OpenGL ES 3.0: no desktop context to try
#else
constexpr bool kOnlyGles = false;
#endif

// The text is SDL's latest error, which a later failing SDL call can replace, so build the message
// close to the failure.
std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// On false, key is left unwritten, so the caller must not read it.
bool keyToGameKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
            key = Key::Escape;
            return true;
        case SDLK_F11:
            key = Key::F11;
            return true;
        case SDLK_RETURN:
            key = Key::Enter;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_AC_BACK:
            key = Key::Back;
            return true;
        default:
            return false;
    }
}

// A window and its context with the given profile; false (nothing left open) when refused.
bool openWithContext(const WindowConfig& config, bool gles, SDL_Window*& window,
                     SDL_GLContext& context) {
    // SDL keeps these attributes between windows. Without the reset, a second try would start from
    // what the first one set.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // Asks for 3.3 with the core profile and 3.0 with the ES one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the renderer draws the scene into a target of its own, and a software
    // rasteriser draws the upscale and the interface faster into a window without one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window is made for each try: on some systems the pixel format is fixed with the window.
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.size.x, config.size.y, flags);
    if (!window) return false;
    // SDL also makes the new context current, which is what lets open() call glGetString()
    // straight afterwards.
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    // The window goes too when its context is refused, so the next try starts with nothing open
    // and the caller has nothing to clean up.
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, Log& log) {
    // Touches must not also arrive as mouse clicks (and the reverse), or a tap counts twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL counts subsystem starts, so this one is matched by one SDL_QuitSubSystem() call: on the
    // failure path below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        log.error(sdlError("Window: SDL could not start"));
        return nullptr;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The desktop try is skipped when ES was asked for or is the sole choice. Otherwise a refused
    // core context sets gles, and the second test then makes the ES try; a core context that opens
    // leaves gles false and skips it.
    bool gles = config.gles || kOnlyGles;
    if (!gles && !openWithContext(config, false, window, context)) {
        log.warning(sdlError("Window: no OpenGL 3.3 core context, trying OpenGL ES 3.0"));
        gles = true;
    }
    if (gles && !openWithContext(config, true, window, context)) {
        log.error(sdlError(config.gles ? "Window: no OpenGL ES 3.0 context"
                                       : "Window: no OpenGL 3.3 core nor ES 3.0 context"));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on the Window
    // owns the SDL window and context.
    auto result = std::unique_ptr<Window>(new Window(window, context, gles, config, log));
    // A refusal is logged but does not stop the window from opening.
    result->setVsync(config.vsync);
    // An ES context names itself "OpenGL ES ..."; a desktop one gives only its numbers.
    log.info(std::string(gles ? "Window: " : "Window: OpenGL ") +
             reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return result;
}

// Takes ownership of the window and context. The fullscreen flag starts from the same config value
// that chose the window's creation flags, so the two agree from the start.
Window::Window(SDL_Window* window, void* context, bool gles, const WindowConfig& config, Log& log)
    : _window(window),
      _context(context),
      _deadZone(config.stickDeadZone),
      _fullscreen(config.fullscreen),
      _gles(gles),
      _log(log) {
    openFirstGamepad();
}

// The order matters: the gamepad and context are released while SDL still runs, the context goes
// before its window, and the subsystems stop last.
Window::~Window() {
    if (_gamepad) SDL_GameControllerClose(_gamepad);
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Walks SDL's device indices and stops at the first pad that opens. Joysticks without a controller
// mapping are skipped, a pad that fails to open leaves the pointer null so the search goes on, and
// nothing happens when one is already open.
void Window::openFirstGamepad() {
    for (int i = 0; i < SDL_NumJoysticks() && !_gamepad; ++i) {
        if (SDL_IsGameController(i)) _gamepad = SDL_GameControllerOpen(i);
    }
}

// Removal events name a device by its instance id, not by the index used to open it, so the id is
// compared with that of the open pad. Losing another pad changes nothing; losing this one hands
// control to the next pad found.
void Window::closeGamepad(int instanceId) {
    if (!_gamepad) return;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(_gamepad);
    if (SDL_JoystickInstanceID(joystick) != instanceId) return;
    SDL_GameControllerClose(_gamepad);
    _gamepad = nullptr;
    openFirstGamepad();
}

// Maps SDL's finger id to a small pointer id, or -1 for a finger that is not tracked. Ids start at
// 1 because poll() gives the mouse 0. A new finger takes the lowest free id: with 1 and 3 down,
// the next one gets 2.
int Window::fingerPointer(long long fingerId, bool pressing) {
    auto found = _fingers.find(fingerId);
    if (found != _fingers.end()) return found->second;
    if (!pressing) return -1;  // a move or release of a finger we never saw go down
    int id = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    _fingers[fingerId] = id;
    return id;
}

// Rounds up to whole milliseconds, so 0.0004 s waits 1 ms instead of returning at once and making
// the caller spin. Zero or negative seconds return immediately. The null event pointer leaves the
// event in the queue for poll().
void Window::waitForInput(double seconds) {
    const int milliseconds = static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000.0));
    if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
}

FrameInput Window::poll() {
    FrameInput input;
    // Size and scale are read once, before the queue is drained, so the pointers of one poll share
    // the same conversion.
    const glm::vec2 drawable = drawableSize();
    const float scale = uiScale();
    // SDL reports the mouse in screen units. With a window 1280 units wide and a drawable of 2560
    // pixels the scale is 2, and x = 100 becomes 200.
    auto mousePosition = [scale](int x, int y) { return glm::vec2(x, y) * scale; };

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                input.quitRequested = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.wentToBackground = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                input.cameBack = true;
                break;
            case SDL_WINDOWEVENT:
                // Minimising and restoring on a desktop set the same flags as a phone app going to
                // the background and returning.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) input.wentToBackground = true;
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) input.cameBack = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) input.resized = true;
                if (event.window.event == SDL_WINDOWEVENT_HIDDEN) input.hidden = true;
                if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_EXPOSED)
                    input.exposed = true;
                break;
            case SDL_KEYDOWN: {
                Key key;
                // Auto-repeat is dropped, so holding a key counts as one press.
                if (event.key.repeat || !keyToGameKey(event.key.keysym.sym, key)) break;
                // F11 is acted on here and still reported in keysPressed, so a caller that toggles
                // on it as well would undo the switch.
                if (key == Key::F11) setFullscreen(!_fullscreen);
                input.keysPressed.push_back(key);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                input.pointers.push_back({0,
                                          event.type == SDL_MOUSEBUTTONDOWN
                                              ? PointerAction::Press
                                              : PointerAction::Release,
                                          mousePosition(event.button.x, event.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // Mouse moves count while the left button is held; plain hovering is not reported.
                if (event.motion.state & SDL_BUTTON_LMASK) {
                    input.pointers.push_back(
                        {0, PointerAction::Move, mousePosition(event.motion.x, event.motion.y)});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const bool down = event.type == SDL_FINGERDOWN;
                const int pointer = fingerPointer(event.tfinger.fingerId, down);
                if (pointer < 0) break;
                const PointerAction action = down                         ? PointerAction::Press
                                             : event.type == SDL_FINGERUP ? PointerAction::Release
                                                                          : PointerAction::Move;
                // The id was looked up before the erase, so this release still carries it while
                // the next finger to land may reuse it.
                if (action == PointerAction::Release) _fingers.erase(event.tfinger.fingerId);
                // Finger positions come normalised to the window.
                input.pointers.push_back(
                    {pointer, action, glm::vec2(event.tfinger.x, event.tfinger.y) * drawable});
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (!_gamepad) openFirstGamepad();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                closeGamepad(event.cdevice.which);
                break;
            default:
                break;
        }
    }

    // Draining the queue above has brought this SDL-owned table up to date. It is indexed by
    // physical key position, so the WASD block stays in place on other keyboard layouts, whereas
    // keysPressed goes by the key's symbol.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    input.keyAxis = keyboardAxis(keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A],
                                 keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D],
                                 keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S],
                                 keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]);
    // Without a pad, stickAxis keeps the value FrameInput was created with.
    if (_gamepad) {
        // SDL's stick y grows downwards; ours grows forwards.
        const glm::vec2 raw{
            SDL_GameControllerGetAxis(_gamepad, SDL_CONTROLLER_AXIS_LEFTX) / kStickRange,
            -SDL_GameControllerGetAxis(_gamepad, SDL_CONTROLLER_AXIS_LEFTY) / kStickRange};
        input.stickAxis = applyDeadZone(raw, _deadZone);
    }
    return input;
}

void Window::present() { SDL_GL_SwapWindow(_window); }

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

// Drawable width over window width, for example 2560 / 1280 = 2. A window reporting zero width
// gives 1, which avoids dividing by zero.
float Window::uiScale() const {
    int width = 0;
    SDL_GetWindowSize(_window, &width, nullptr);
    return width > 0 ? static_cast<float>(drawableSize().x) / static_cast<float>(width) : 1.0f;
}

bool Window::setVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
    _log.warning(sdlError("Window: vsync setting refused"));
    return false;
}

// Uses the borderless desktop mode, and 0 returns to a window. The flag changes after SDL agrees,
// so a refused switch leaves fullscreen() telling the real state and the next F11 tries the same
// switch again.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        _log.warning(sdlError("Window: fullscreen switch refused"));
        return;
    }
    _fullscreen = on;
}

// Call it after drawing and before present(), because a swap leaves the back buffer's contents
// undefined. The window's own framebuffer must be bound for reading, since GL_BACK names one of
// its buffers.
bool Window::screenshot(const std::string& path) {
    const glm::ivec2 size = drawableSize();
    // Widening the first factor makes the whole product a size_t. A 1280 by 720 drawable needs
    // 3,686,400 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    // Rows are packed without padding, matching the stride of size.x * 4 given to the PNG writer.
    // The setting stays in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Drop the alpha channel: a PNG with the back buffer's alpha shows holes in viewers.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);  // GL rows run bottom-up
    const bool written =
        stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4) != 0;
    // The flip flag is global to stb_image_write, so it is put back for other images written
    // later.
    stbi_flip_vertically_on_write(0);
    if (!written) _log.error("Window: could not write the screenshot " + path);
    return written;
}

}  // namespace engine
