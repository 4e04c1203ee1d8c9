#pragma once
// The heads-up display: the balance label kept current through the wallet's event, the
// first-start keys, the move hint, the mission panel's opening texts and the music; and the
// game reset behind the settings panel's confirmation.

#include <string_view>

#include "platform/Component.h"
#include "platform/UI.h"

class UiManager : public engine::Component {
  public:
    static constexpr int kStartingMoney = 100;  // the balance of a new game

    engine::Ref<engine::Label> _moneyText;
    engine::Ref<engine::Label> _textMission;
    engine::Ref<engine::Label> _textMissionName;
    engine::ObjectRef _missionOB;
    engine::ObjectRef _touchOB;  // the touch hint, shown while the move hint is due

    /// Shows the balance as a plain decimal integer.
    void UpdateUIMoney(int currentMoney);
    /// Deletes every stored key and the save file, then quits.
    void resetGame();

    void onEnabled() override;
    void onStart() override;
    void onDisabled() override;
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    int _moneyHandler = 0;  // id of UpdateUIMoney on OnChangeMoney; 0 while detached
};
