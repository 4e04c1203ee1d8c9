#pragma once
// Draws the local test network's advertisements above the game and the HUD: the full-screen card
// with its countdown and close control, and the banner strip. While a full-screen advertisement is
// up the game's clock stands still, as a game in the background does on a phone. With another
// network (which draws its own) it keeps everything hidden.

#include <string_view>

#include "platform/Component.h"
#include "platform/UI.h"

namespace engine {

class LocalAdNetwork;

class TestAdScreen : public Component {
  public:
    ObjectRef _card;            // the full-screen advertisement
    Ref<Label> _kindText;       // "TEST AD" and the kind of advertisement
    Ref<Label> _countdownText;  // seconds left
    ObjectRef _closeButton;     // shown once the advertisement may be closed
    Ref<Label> _closeText;      // "Skip" before the end of a rewarded one, "Close" after
    ObjectRef _banner;          // the banner strip

    void onStep() override;
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(FieldVisitor& f) override;

  private:
    LocalAdNetwork* network() const;
    void pauseGame(bool paused);

    bool _paused = false;
    float _scaleBefore = 1.0f;
};

}  // namespace engine
