/*
 * Each step copies the local test network's state into the scene objects, and a press of the close
 * button goes back to that network. The advertisement itself is never stored here; the only state
 * kept is whether the game clock was stopped and which scale to put back.
 */
#include "engine/ads/TestAdScreen.h"

#include <cmath>
#include <string>

#include "engine/ads/LocalAdNetwork.h"
#include "platform/Fields.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace engine {

LocalAdNetwork* TestAdScreen::network() const {
    // Null when another network is installed; onStep then hides the card and the banner and lets
    // the clock run.
    return dynamic_cast<LocalAdNetwork*>(&services().ads);
}

void TestAdScreen::onStep() {
    LocalAdNetwork* net = network();
    const auto* showing = net ? &net->showing() : nullptr;
    const bool up = showing && showing->has_value();
    // Before the early return below, so the clock also starts again on the step that finds the
    // advertisement gone.
    pauseGame(up);
    if (_banner) _banner->setActive(net && net->bannerVisible());
    if (_card) _card->setActive(up);
    if (!up) return;
    const auto& ad = **showing;
    const bool rewarded = ad.placement == placements::Rewarded;
    const int secondsLeft = static_cast<int>(std::ceil(std::max(0.0, ad.length - ad.elapsed)));
    if (_kindText) _kindText->text = rewarded ? "TEST AD - rewarded" : "TEST AD";
    if (_countdownText) _countdownText->text = secondsLeft > 0 ? std::to_string(secondsLeft) : "";
    if (_closeButton) _closeButton->setActive(net->canClose());
    if (_closeText)
        _closeText->text = ad.elapsed < ad.length ? (rewarded ? "Skip" : "Close") : "Close";
}

void TestAdScreen::pauseGame(bool paused) {
    // Acts on changes only: a second pass while paused would save the stopped clock's 0 as the
    // scale to restore.
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        _scaleBefore = time().timeScale();
        time().setTimeScale(0);
    } else {
        time().setTimeScale(_scaleBefore);
    }
}

std::function<void()> TestAdScreen::buttonAction(std::string_view name) {
    return pickAction(name, *this, {{"close", [](TestAdScreen& screen) {
                                         if (LocalAdNetwork* net = screen.network()) net->close();
                                     }}});
}

void TestAdScreen::fields(FieldVisitor& f) {
    f("_card", _card);
    f("_kindText", _kindText);
    f("_countdownText", _countdownText);
    f("_closeButton", _closeButton);
    f("_closeText", _closeText);
    f("_banner", _banner);
}

}  // namespace engine
