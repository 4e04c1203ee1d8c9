#pragma once
// Catches the phone's lifecycle events the moment the system sends them: SDL's event watch runs
// on the sending thread before the event is queued, so the stores are committed before the
// system can freeze or end the process, not at the game's next frame. The runner holds
// frameLock() while it runs and draws a frame; a watch that comes meanwhile waits for it.

#include <SDL_events.h>

#include <atomic>
#include <mutex>

class Game;

class LifecycleWatch {
  public:
    /// Watches SDL's events for the game until destroyed; the game must outlive it.
    explicit LifecycleWatch(Game& game);
    ~LifecycleWatch();
    LifecycleWatch(const LifecycleWatch&) = delete;
    LifecycleWatch& operator=(const LifecycleWatch&) = delete;

    std::recursive_mutex& frameLock() { return _frameLock; }
    /// Tells the game it went to the background or came back, once per change (the runner calls
    /// it for a minimised window; the watch for the system's own events). Hold frameLock().
    void setBackground(bool background);
    bool inBackground() const { return _background; }
    /// True once the system said the process ends: the game is closed and must not run on.
    bool terminated() const { return _terminated; }

  private:
    static int onEvent(void* watch, SDL_Event* event);

    Game& _game;
    std::recursive_mutex _frameLock;
    bool _background = false;
    std::atomic<bool> _terminated =
        false;  // set by the watch on the system's thread, read by the runner without the lock
};
