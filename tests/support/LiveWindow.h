#pragma once
// A real window with its GL context on a private Xvfb display, in the test's own process, and
// the frame it shows read back as RGB pixels, rows from the top.

#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/window/Window.h"
#include "support/PrivateDisplay.h"

namespace testing_support {

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    }
};

class LiveWindow {
  public:
    /// Opens the window on Mesa's software rasteriser; window() is null when that failed.
    explicit LiveWindow(engine::Log& log, glm::ivec2 size = {640, 360}, bool gles = false) {
        if (_display.name().empty()) return;
        setenv("DISPLAY", _display.name().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        _config.size = size;
        _config.vsync = false;
        _config.gles = gles;
        _window = engine::Window::open(_config, log);
    }

    engine::Window* window() const { return _window.get(); }

    /// Closes the window, and with it its GL context and every object made on it, and opens a
    /// new one: what a phone does to a game sent to the background.
    void reopen(engine::Log& log) {
        _window.reset();
        _window = engine::Window::open(_config, log);
    }

    /// The back buffer as drawn, before it is presented.
    Frame read() {
        const auto path =
            std::filesystem::temp_directory_path() / ("frame-" + std::to_string(getpid()) + ".png");
        Frame frame;
        if (!_window->screenshot(path.string())) return frame;
        int channels = 0;
        unsigned char* pixels =
            stbi_load(path.string().c_str(), &frame.width, &frame.height, &channels, 3);
        if (pixels) frame.rgb.assign(pixels, pixels + 3 * frame.width * frame.height);
        stbi_image_free(pixels);
        std::filesystem::remove(path);
        return frame;
    }

  private:
    PrivateDisplay _display;
    engine::WindowConfig _config;
    std::unique_ptr<engine::Window> _window;  // closed before the display stops
};

}  // namespace testing_support
