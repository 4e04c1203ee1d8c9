#pragma once
// The wardrobe's skin list: it marks the owned skins, buys and equips them, and relabels the
// entries. Ownership ("HasSkin" + n) and the equipped skin ("SkinSelected") live only in the
// preference store; the list rebuilds its display from them at its start and after each change.
// Its three lists are indexed by skin number and walked by the length of _textsSkins.

#include <vector>

#include "platform/Component.h"
#include "platform/UI.h"

class AudioManager;
class BuyEquipSkinScript;

class AllSkinsEquipEquipped : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Label>> _textsSkins;  // each entry's "equip" / "equipped" label
    std::vector<engine::Ref<engine::Label>> _textsPrices;  // each entry's price, hidden once owned
    std::vector<engine::Ref<BuyEquipSkinScript>> _buyEquipSkins;
    engine::Ref<AudioManager> audioMan;  // the wardrobe's own sound catalogue

    /// Plays the wardrobe's music, marks skin 0 owned and shows the equipped skin.
    void onStart() override;
    /// Takes the price from the wallet (which refuses unless it is below the balance); on success
    /// the skin is owned and equipped. A refusal changes nothing and says nothing.
    void buySkinAndEquip(int numberSkin, int price);
    /// Marks the skin owned and equips it, without payment.
    void equipSkin(int numberSkin);
    void fields(engine::FieldVisitor& f) override;

  private:
    void refresh();
    void label(int numberSkin, const char* key);
};
