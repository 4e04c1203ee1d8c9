#pragma once
// Every entry of the sound catalogue (AudioManager) that code plays or stops, with the exact name
// the scenes give it.

#include <string_view>

namespace sounds {

// Music loops.
inline constexpr std::string_view AmbienceMusic = "AmbienceMusic";    // the restaurant
inline constexpr std::string_view DrumTrackMusic = "DrumTrackMusic";  // the wardrobe

// Effects.
inline constexpr std::string_view DoorSound = "DoorSound";  // the front door opens
inline constexpr std::string_view PickFoodSound =
    "PickFoodSound";  // a plate taken at a food counter
inline constexpr std::string_view ServeFoodSound = "ServeFoodSound";  // a plate served at a table
inline constexpr std::string_view MoneyDropSound = "MoneyDropSound";  // cash picked up
inline constexpr std::string_view PiaSound = "PiaSound";              // a plate washed at the sink
inline constexpr std::string_view PlaceOpenSound = "PlaceOpenSound";  // a place bought
inline constexpr std::string_view BuyPackSound = "BuyPackSound";      // a purchase or a reward paid
inline constexpr std::string_view RefuseSound = "RefuseSound";  // not enough money, or not yet
inline constexpr std::string_view SkinEquipSound = "SkinEquipSound";  // a skin worn in the wardrobe
inline constexpr std::string_view MaletaSound = "MaletaSound";        // a suitcase appears
inline constexpr std::string_view ATMSound = "ATMSound";              // the cash machine entered
inline constexpr std::string_view ArcadeSound = "ArcadeSound";        // an arcade coin machine pays
inline constexpr std::string_view MaquinaVendasSound =
    "MaquinaVendasSound";  // the vending machine pays
inline constexpr std::string_view MotoboyHornSound = "MotoboyHornSound";        // the rider is back
inline constexpr std::string_view MotoboyLeavingSound = "MotoboyLeavingSound";  // the rider leaves

}  // namespace sounds
