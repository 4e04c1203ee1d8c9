#pragma once
// A fixture calendar and the two offer panels, launched on stores that live across launches
// (the save file too: the streak lives there).

#include <string>

#include "RewardsFixture.h"
#include "core/DataManager.h"

namespace calendar_fixture {

using nlohmann::json;
using testing_support::TestWorld;

/// Coins of streak day d: 100 + (d - 2), so a payment names its day.
inline json coinTable() {
    json coins = json::array();
    for (int i = 0; i < 30; ++i) coins.push_back(100 + i);
    return coins;
}

/// The calendar object "Calendar" and its panel "Panel" with 15 cells Panel/DayK (Number, Picture,
/// Tick). The second page's pictures are "page2_K"; owned skin cells get "owned5", "owned10" and
/// "owned11". Picture names the first page's cells "cellK".
inline json calendar() {
    json cells = json::array(), numbers = json::array(), pictures = json::array(), ticks = json::array(),
         secondPage = json::array();
    for (int k = 0; k < 15; ++k) {
        const std::string cell = "Panel/Day" + std::to_string(k);
        cells.push_back({{"name", "Day" + std::to_string(k)},
                         {"children", {{{"name", "Number"}, {"components", {{{"type", "Label"}, {"text", std::to_string(k + 1)}}}}},
                                       {{"name", "Picture"}, {"components", {{{"type", "UiRect"}},
                                                                             {{"type", "Image"}, {"picture", "cell" + std::to_string(k)}}}}},
                                       {{"name", "Tick"}, {"active", false}}}}});
        numbers.push_back(cell + "/Number");
        pictures.push_back(cell + "/Picture");
        ticks.push_back(cell + "/Tick");
        secondPage.push_back("page2_" + std::to_string(k));
    }
    cells.push_back({{"name", "Prize"}, {"active", false},
                     {"children", {{{"name", "Picture"}, {"components", {{{"type", "Image"}}}}}}}});
    return json::array(
        {{{"name", "Calendar"},
          {"components", {{{"type", "Canvas"}},
                          {{"type", "DailyRewardManager"}, {"GainPerLvlCoins", coinTable()}, {"objPanel", "Panel"},
                           {"numberDays", numbers}, {"_imagesToChange", pictures}, {"_ticks", ticks},
                           {"_spritesToChange", {"owned5", "owned10", "owned11"}}, {"_spritesToChangeSecondPage", secondPage},
                           {"_prize", "Panel/Prize"}, {"_prizeImage", "Panel/Prize/Picture"},
                           {"_flyingCoins", {"Calendar/Coin"}}}}},
          {"children", {{{"name", "Coin"}, {"active", false}, {"components", {{{"type", "UiRect"}}}}}}}},
         {{"name", "Panel"}, {"active", false}, {"children", cells}}});
}

/// Stores a calendar whose streak last advanced on date ("YYYY-MM-DD").
inline void storeCalendar(TestWorld& t, int streak, int year, int month, int day) {
    using Tessel::SaveSystem::DataManager;
    DataManager::SaveData(t.saveFile, "DailyStreak", streak);
    DataManager::SaveData(t.saveFile, "NextRewardDay", day);
    DataManager::SaveData(t.saveFile, "NextRewardMonth", month);
    DataManager::SaveData(t.saveFile, "NextRewardYear", year);
}

inline int saved(const TestWorld& t, const char* key) { return Tessel::SaveSystem::DataManager::LoadData<int>(t.saveFile, key); }

/// "YYYY-MM-DD" of the stored calendar.
inline std::string savedDate(const TestWorld& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", saved(t, "NextRewardYear"), saved(t, "NextRewardMonth"),
                  saved(t, "NextRewardDay"));
    return text;
}

/// A launch of the calendar on the stores of an earlier one (or fresh ones).
inline void launchCalendar(TestWorld& t, const char* now, const TestWorld* before = nullptr) {
    if (before) {
        t.prefs.values = before->prefs.values;
        t.saveFile.values = before->saveFile.values;
        t.saveFile.exists = before->saveFile.exists;
    }
    rewards_fixture::launch(t, calendar(), now);
}

inline int ticksShown(TestWorld& t) {
    int count = 0;
    for (int k = 0; k < 15; ++k)
        count += t.world().findIncludingHidden(("Panel/Day" + std::to_string(k) + "/Tick").c_str())->activeSelf();
    return count;
}

inline engine::Image& cellPicture(TestWorld& t, int k) {
    return *t.world().findIncludingHidden(("Panel/Day" + std::to_string(k) + "/Picture").c_str())->get<engine::Image>();
}

inline std::string dayNumber(TestWorld& t, int k) {
    return t.world().findIncludingHidden(("Panel/Day" + std::to_string(k) + "/Number").c_str())->get<engine::Label>()->text;
}

}  // namespace calendar_fixture
