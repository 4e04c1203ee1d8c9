#pragma once
// The daily reward calendar: on the first start of each calendar day the panel opens with the
// days collected ticked, and the day's reward is granted at once: coins from a table (they fly to
// the balance), or a skin on streak days 8, 16 and 31 (the coins of that day when the skin is
// owned). Two pages of fifteen days; after the thirtieth rewarded day the cycle starts over.
// The streak and the date of its last step live in the save file.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/UI.h"

namespace engine {
class Preferences;
class SaveFile;
}  // namespace engine

class DailyRewardManager : public engine::Component {
  public:
    static constexpr int kDaysPerPage = 15;
    static constexpr int kRestartStreak = 32;  // the streak that starts a new calendar

    // Scene-set.
    std::vector<int> GainPerLvlCoins;                         // entry i is paid on streak day i + 2
    engine::ObjectRef objPanel;                               // the calendar panel
    std::vector<engine::Ref<engine::Label>> numberDays;       // the 15 cells' day numbers
    std::vector<engine::Ref<engine::Image>> _imagesToChange;  // the 15 cells' pictures
    std::vector<engine::ObjectRef> _ticks;                    // the 15 cells' ticks
    std::vector<std::string>
        _spritesToChange;  // owned skin cells: page 1 cell 6, cell 14, page 2 cell 14
    std::vector<std::string> _spritesToChangeSecondPage;  // the 15 cells' pictures on page 2
    engine::ObjectRef _prize;                             // shows a skin just given
    engine::Ref<engine::Image> _prizeImage;
    std::vector<engine::Ref<engine::UiRect>>
        _flyingCoins;  // coins that fly from today's cell to the balance

    // Taken at set-up.
    int dailyStreak = 0;
    std::chrono::year_month_day Reward{};      // today's local date
    std::chrono::year_month_day NextReward{};  // the last day the streak advanced
    bool rewardedToday = false;                // a reward fell due at this start

    /// The due test: when the device date is more than "JumpDay" days past the stored date, the
    /// streak advances and today is stored. A date earlier than the stored one is never due.
    static bool DailyReward(engine::SaveFile& save, const engine::Preferences& prefs,
                            std::chrono::year_month_day today);
    /// The skin given on a streak day (5, 10 or 11), or -1 on a coin day.
    static int skinOfStreak(int streak);
    /// Whole days from one date to another, negative when `to` is earlier.
    static int daysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to);

    void onStart() override;
    /// "close" hides the panel; "clickButtonJumpDay" makes the next start count as a new day.
    std::function<void()> buttonAction(std::string_view name) override;
    /// Stores -1 under "JumpDay" and reloads the game from its first scene.
    void clickButtonJumpDay();
    void fields(engine::FieldVisitor& f) override;

  private:
    /// Streak 1 from today, stored; the panel shown.
    void SaveCreate();
    void SaveLoad();
    void draw(int streak);
    void RewardPlayer();
    void AdquireMoney();
    void AdquireSkin(int skinID);
    /// Marks cell k of the page shown as collected.
    void tick(int k);
    engine::Sequence flyCoins(glm::vec2 from);
};
