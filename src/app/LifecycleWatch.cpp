#include "app/LifecycleWatch.h"

#include "app/Game.h"

LifecycleWatch::LifecycleWatch(Game& game) : _game(game) {
    SDL_AddEventWatch(&LifecycleWatch::onEvent, this);
}

LifecycleWatch::~LifecycleWatch() { SDL_DelEventWatch(&LifecycleWatch::onEvent, this); }

void LifecycleWatch::setBackground(bool background) {
    if (background == _background) return;
    _background = background;
    _game.notifyBackground(background);  // the components' hooks, then the stores' writes
}

int LifecycleWatch::onEvent(void* watch, SDL_Event* event) {
    auto& self = *static_cast<LifecycleWatch*>(watch);
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: {
            std::lock_guard lock(self._frameLock);
            self.setBackground(true);
            break;
        }
        case SDL_APP_TERMINATING: {
            std::lock_guard lock(self._frameLock);
            self._game.close();  // the closing step: it commits the stores
            self._terminated = true;
            break;
        }
        default:
            break;
    }
    return 1;  // a watch cannot drop events; the runner still sees them in its queue
}
