#include "engine/web/BrowserStorage.h"

#include <SDL_events.h>
#include <emscripten.h>

namespace {

// The page's visibility as the system events a phone sends: the runner's lifecycle watch hears
// them as SDL pushes them, so the stores are committed before the handler returns.
extern "C" EMSCRIPTEN_KEEPALIVE void restaurant_page_visibility(int hidden) {
    SDL_Event event{};
    event.type = hidden ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    if (hidden) engine::web::flushStores();
}

EM_JS(void, flush_stores_js, (), { Module['restaurantStorage'].flush(); });

// The body is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, follow_page_visibility_js, (), {
    var report = function(hidden) { Module['_restaurant_page_visibility'](hidden ? 1 : 0); };
    document.addEventListener('visibilitychange', function() { report(document.visibilityState === 'hidden'); });
    window.addEventListener('pagehide', function() { report(true); });
});
// clang-format on

}  // namespace

namespace engine::web {

void flushStores() { flush_stores_js(); }

void followPageVisibility() { follow_page_visibility_js(); }

}  // namespace engine::web
