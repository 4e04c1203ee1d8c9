/*
 * Fills the registry through which the world knows the component types, the engine's own first and
 * then the game's. The Game constructor calls it before it builds the world over the same
 * registry. A new component needs both its include and an add line here before a scene can name
 * it.
 */
#include "app/GameComponents.h"

#include "ads/AdsManager.h"
#include "app/GamePoses.h"
#include "core/AudioManager.h"
#include "dining/AmountAppearScript.h"
#include "dining/ClientGeneral.h"
#include "dining/ClientScript.h"
#include "dining/GetCloseTableClient.h"
#include "dining/GrabMoneyScript.h"
#include "dining/OpenDoorScript.h"
#include "dining/WashDishesScript.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/world/EngineComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/Localization.h"
#include "player/CamFollowPlayer.h"
#include "player/GrabFoodItem.h"
#include "player/JoystickPress.h"
#include "player/RoomFraming.h"
#include "player/SubjectFraming.h"
#include "player/SurgirPratosScript.h"
#include "player/TrashScript.h"
#include "player/UpDownMovement.h"
#include "progression/AdQuestionScript.h"
#include "progression/AwayEarnings.h"
#include "progression/DesbloquearLugares.h"
#include "progression/DoubleMoneyScript.h"
#include "progression/EscritorioScript.h"
#include "progression/NextPurchaseMission.h"
#include "progression/ShowWhenPlacesBought.h"
#include "rewards/BuyPacksScript.h"
#include "rewards/CaixaEletronicoScript.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/MiniGamesScript.h"
#include "rewards/MobileNotificationManager.h"
#include "rewards/MoneySuitcaseScript.h"
#include "rewards/OpenSuitcaseScript.h"
#include "shell/ConfigsScript.h"
#include "shell/DeveloperSection.h"
#include "shell/FPSShowScript.h"
#include "shell/GameVolume.h"
#include "shell/LoadScreenScript.h"
#include "shell/MapScript.h"
#include "shell/PanelScript.h"
#include "shell/TimerTestScript.h"
#include "shell/TutorialScript.h"
#include "shell/UiManager.h"
#include "skins/AllSkinsEquipEquipped.h"
#include "skins/BuyEquipSkinScript.h"
#include "skins/GoBackGameplayScript.h"
#include "skins/GoToChangeSkin.h"
#include "skins/PlayerSkinUse.h"
#include "skins/SkinPreview.h"
#include "skins/WardrobeBalance.h"
#include "staff/CallPlateGarcom.h"
#include "staff/CallWashDishes.h"
#include "staff/CashierScript.h"
#include "staff/CourierScript.h"
#include "staff/HoldingDirtyPlateNPC.h"
#include "staff/MotoboyScript.h"
#include "staff/NPCWashDishes.h"
#include "staff/WaiterScript.h"

// Each Game owns its registry, so this runs for each one. The poses differ: their table belongs to
// the process, and registerGamePoses fills it on the first call alone.
void registerGameComponents(engine::ComponentRegistry& registry) {
    registerGamePoses();  // how the components' animators move in a window
    // Engine types go into the same registry as the game's, so one scene object can carry both
    // kinds.
    engine::registerEngineComponents(registry);
    // Comes from engine/ads and is added here by name, next to the engine's general set.
    registry.add<engine::TestAdScreen>();

    // Localised texts.
    registry.add<engine::LocalizationManager>();
    // The three types of this group belong to the engine as well, although they are listed here
    // with the game's.
    registry.add<engine::LocalizedLabel>();
    registry.add<engine::LanguageMenu>();

    // Player movement and camera.
    registry.add<UpDownMovement>();
    registry.add<JoystickPress>();
    registry.add<CamFollowPlayer>();
    registry.add<RoomFraming>();
    registry.add<SubjectFraming>();

    // Shell and services.
    registry.add<AudioManager>();
    // This group's types come from shell/, apart from AudioManager, which lives in core/.
    registry.add<GameVolume>();
    registry.add<LoadScreenScript>();
    registry.add<UiManager>();
    registry.add<ConfigsScript>();
    registry.add<MapScript>();
    registry.add<FPSShowScript>();
    registry.add<PanelScript>();
    registry.add<TutorialScript>();
    registry.add<TimerTestScript>();
    registry.add<DeveloperSection>();

    // Carried plates, counters and the bin.
    registry.add<SurgirPratosScript>();
    // The sources of this group are in player/, beside the movement and camera types above.
    registry.add<GrabFoodItem>();
    registry.add<TrashScript>();

    // Dining room: customers, tables, cash, sink and door.
    registry.add<ClientScript>();
    registry.add<GetCloseTableClient>();
    registry.add<ClientGeneral>();
    registry.add<GrabMoneyScript>();
    registry.add<AmountAppearScript>();
    registry.add<WashDishesScript>();
    registry.add<OpenDoorScript>();

    // Staff: the job queues, waiters and dishwashers.
    registry.add<CallPlateGarcom>();
    registry.add<CallWashDishes>();
    registry.add<WaiterScript>();
    registry.add<NPCWashDishes>();
    registry.add<CashierScript>();
    registry.add<CourierScript>();
    registry.add<HoldingDirtyPlateNPC>();

    // Places not bought yet.
    registry.add<MotoboyScript>();
    // Grouped by subject rather than by folder: MotoboyScript comes from staff/ and AdsManager
    // from ads/, while the rest are from progression/.
    registry.add<DesbloquearLugares>();
    registry.add<NextPurchaseMission>();
    registry.add<ShowWhenPlacesBought>();
    // Also implements engine::AdListener, so besides its component hooks it receives advertisement
    // results through onAdFinished.
    registry.add<AdsManager>();
    registry.add<AdQuestionScript>();
    registry.add<DoubleMoneyScript>();
    registry.add<AwayEarnings>();
    registry.add<EscritorioScript>();

    // Skins and the wardrobe.
    registry.add<PlayerSkinUse>();
    registry.add<GoToChangeSkin>();
    registry.add<GoBackGameplayScript>();
    registry.add<AllSkinsEquipEquipped>();
    registry.add<BuyEquipSkinScript>();
    registry.add<SkinPreview>();
    registry.add<WardrobeBalance>();

    // Coin machines, the cash machine, suitcases and the reminder.
    registry.add<MiniGamesScript>();
    registry.add<CaixaEletronicoScript>();
    registry.add<MoneySuitcaseScript>();
    registry.add<OpenSuitcaseScript>();
    registry.add<MobileNotificationManager>();

    // The daily reward calendar and the timed offers.
    registry.add<DailyRewardManager>();
    // The types of this group and of the one before it share the rewards/ folder.
    registry.add<BuyPacksScript>();
}
