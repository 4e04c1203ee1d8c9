#pragma once
// The running application: quitting, and whether the game is in the background.

namespace engine {

class Application {
public:
    /// Ends the run after the current frame (components get their closing step, stores flush).
    void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

private:
    bool _quitRequested = false;
};

}  // namespace engine
