#pragma once
// The running application: quitting, and whether it runs with the developer's controls.

namespace engine {

class Application {
  public:
    /// Ends the run after the current frame (components get their closing step, stores flush).
    void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    /// Quits after a game reset: the stores are wiped again once the closing steps (which may
    /// store their state) have run, so the reset sticks.
    void quitAfterReset() {
        _quitRequested = true;
        _resetRequested = true;
    }
    bool resetRequested() const { return _resetRequested; }
    /// True with --developer: the settings panel shows its diagnostic section.
    bool developer() const { return _developer; }
    void setDeveloper(bool on) { _developer = on; }

  private:
    bool _quitRequested = false;
    bool _resetRequested = false;
    bool _developer = false;
};

}  // namespace engine
