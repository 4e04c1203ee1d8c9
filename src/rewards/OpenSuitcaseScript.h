#pragma once
// The suitcase panel shared by every suitcase, on the one object tagged "MonetizationManager":
// it offers a suitcase's money for a rewarded advertisement. The suitcase is gone either way.

#include <string_view>

#include "core/Movement.h"
#include "platform/Component.h"
#include "platform/UI.h"

class AdsManager;

class OpenSuitcaseScript : public engine::Component {
public:
    int _amountOfMoney = 100;  // what every suitcase offers
    engine::ObjectRef _panelOB;
    engine::Ref<AdsManager> _adsMan;
    engine::Ref<engine::Label> _amountMoneyText;
    engine::Ref<Movement> upDownMov;  // the player, handed over by the suitcase that was touched

    /// Opens the panel with the amount; called by the suitcase touched.
    void getOnSuitcase();
    /// Asks for the advertisement that pays the amount, closes the panel, lets the player walk.
    void clickBtnSeeAd();
    /// Closes the panel and lets the player walk; the suitcase is lost.
    void clickGetOut();
    bool runAction(std::string_view action) override;
    void fields(engine::FieldVisitor& f) override;

private:
    void close();
};
