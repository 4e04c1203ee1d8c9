#pragma once
// Every key of the preference store and of the save file, with the exact stored text.
// Keys built at run time are a prefix followed directly by a number or a name.

#include <string>
#include <string_view>

namespace keys {

// Preference store: the balance.
inline constexpr std::string_view Dinheiro = "Dinheiro";  // int, money balance (100 on first start)

// Tutorial flags (int, 1 = done).
inline constexpr std::string_view Arrow0 = "arrow0";  // entered a food counter
inline constexpr std::string_view Arrow1 = "arrow1";  // served a plate
inline constexpr std::string_view Arrow2 =
    "arrow2";  // collected dirty plates and cash from a table
inline constexpr std::string_view Arrow3 = "arrow3";  // picked up cash; washing needs it
inline constexpr std::string_view Arrow4 = "arrow4";  // washed a plate; places bought by ad need it
inline constexpr std::string_view Arrow5 =
    "arrow5";  // tutorial finished: the first table is bought
inline constexpr std::string_view IndicationMove =
    "IndicationMove";  // int flag, move hint dismissed

// Place keys (int, remaining price; 0 = bought). The key is the place's scene-set name.
inline constexpr std::string_view PlaceFirstTable = "mesa0";
inline constexpr std::string_view PlaceBarbecue = "churrasqueira";  // food kind 1
inline constexpr std::string_view PlaceItalian = "italiana";        // food kind 2
inline constexpr std::string_view PlaceSushi = "sushi";             // food kind 3
inline constexpr std::string_view PlaceDessert = "sobremesa";       // food kind 4
inline constexpr std::string_view PlaceCoffee = "coffe";            // food kind 5
inline constexpr std::string_view PlaceSecondSink = "pia0";
inline constexpr std::string_view PlaceRider = "motoboy";

// The second dining room (int, remaining price; 0 = bought): the room itself, whose sign shows
// once every place above is bought, then its tables and its two food stations.
inline constexpr std::string_view PlaceSecondRoom = "room2";
inline constexpr std::string_view PlaceRoom2Table1 = "mesa5";
inline constexpr std::string_view PlaceRoom2Table2 = "mesa6";
inline constexpr std::string_view PlaceRoom2Table3 = "mesa7";
inline constexpr std::string_view PlaceRamen = "lamen";          // food kind 6
inline constexpr std::string_view PlaceMilkshake = "milkshake";  // food kind 7

// Menu levels (int, remaining price; 0 = bought), places like the others: levels 2 and 3 of each
// food add one cash piece per course of it. A level's key is written once its sign first shows.
inline constexpr std::string_view MenuBurger2 = "hamburguer_menu2";
inline constexpr std::string_view MenuBurger3 = "hamburguer_menu3";
inline constexpr std::string_view MenuBarbecue2 = "churrasqueira_menu2";
inline constexpr std::string_view MenuBarbecue3 = "churrasqueira_menu3";
inline constexpr std::string_view MenuItalian2 = "italiana_menu2";
inline constexpr std::string_view MenuItalian3 = "italiana_menu3";
inline constexpr std::string_view MenuSushi2 = "sushi_menu2";
inline constexpr std::string_view MenuSushi3 = "sushi_menu3";
inline constexpr std::string_view MenuDessert2 = "sobremesa_menu2";
inline constexpr std::string_view MenuDessert3 = "sobremesa_menu3";
inline constexpr std::string_view MenuCoffee2 = "coffe_menu2";
inline constexpr std::string_view MenuCoffee3 = "coffe_menu3";
inline constexpr std::string_view MenuRamen2 = "lamen_menu2";  // the second room's foods
inline constexpr std::string_view MenuRamen3 = "lamen_menu3";
inline constexpr std::string_view MenuMilkshake2 = "milkshake_menu2";
inline constexpr std::string_view MenuMilkshake3 = "milkshake_menu3";

// Staff (int flags).
inline constexpr std::string_view Dishes1 = "Dishes1";
inline constexpr std::string_view Dishes2 = "Dishes2";
inline constexpr std::string_view Waiter1 = "Waiter1";
inline constexpr std::string_view Waiter2 = "Waiter2";
inline constexpr std::string_view Cashier1 = "Cashier1";  // banks the cash on the floor
inline constexpr std::string_view Courier1 = "Courier1";  // fills the rider's orders
inline constexpr std::string_view ExclamationPoint =
    "ExclamationPoint";  // int flag, office visited

// Skins.
inline constexpr std::string_view SkinSelected = "SkinSelected";  // int, equipped skin index
inline constexpr std::string_view HasSkinPrefix = "HasSkin";      // + index: int flag, skin owned
inline constexpr std::string_view SkinAdsPrefix =
    "SkinAds";  // + index: int, ad presses (3 = unlocked)
inline constexpr std::string_view GetOutWardrobe =
    "GetOutWardrobe";  // int flag, restore after the wardrobe

// Timers kept across closing the game.
inline constexpr std::string_view SecsToPressDouble = "SecsToPressDouble";  // float
inline constexpr std::string_view TurnOffDoubleMoney =
    "TurnOffDoubleMoney";  // string, local date-time
inline constexpr std::string_view TurnOffDoubleMoneyUtc =
    "TurnOffDoubleMoneyUtc";  // string, the same moment in UTC
inline constexpr std::string_view TurnOffMiniGamePrefix =
    "TurnOffMiniGame";  // + machine name: string
inline constexpr std::string_view TurnOffMiniGameUtcPrefix =
    "TurnOffMiniGameUtc";  // + machine name: string, in UTC
inline constexpr std::string_view NumberFloatTurnOffPrefix =
    "NumberFloatTurnOff";  // + machine name: float
inline constexpr std::string_view EncostouMiniGames =
    "EncostouMiniGames";  // int flag, present once touched
inline constexpr std::string_view VendingMachineName = "MaquinaVendas";
inline constexpr std::string_view DayLastLog =
    "dayLastLog";  // int, day of month of the last ATM reward
inline constexpr std::string_view AwayClosedAt =
    "AwayClosedAt";  // string, local date-time of the last close
inline constexpr std::string_view DateLastLog =
    "dateLastLog";  // string, YYYY-MM-DD of the last ATM reward

// Settings.
inline constexpr std::string_view Joystick = "Joystick";        // int flag, joystick drawn
inline constexpr std::string_view ToggleSound = "ToggleSound";  // int flag, 1 = on (missing = on)
inline constexpr std::string_view Language = "_language";       // string, language code
inline constexpr std::string_view LanguageIndex = "_language_index";  // int, position in the menus

// Test helpers of the daily calendar and the boost.
inline constexpr std::string_view JumpDay = "JumpDay";    // int, 0 or -1
inline constexpr std::string_view Timer = "timer";        // float
inline constexpr std::string_view TimerNow = "timerNow";  // int flag

// Save file (int values).
inline constexpr std::string_view DailyStreak = "DailyStreak";
inline constexpr std::string_view NextRewardDay = "NextRewardDay";
inline constexpr std::string_view NextRewardMonth = "NextRewardMonth";
inline constexpr std::string_view NextRewardYear = "NextRewardYear";

/// A key built at run time: the prefix directly followed by the number ("HasSkin" + 7 =
/// "HasSkin7").
inline std::string withSuffix(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}
/// A key built at run time: the prefix directly followed by a name.
inline std::string withSuffix(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + std::string(name);
}

}  // namespace keys
