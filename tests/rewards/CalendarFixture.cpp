/*
 * Builds a small daily reward calendar as scene JSON, stores and reads its progress in the save
 * file, and looks up what its cells show. A test can store a streak and date, launch the calendar
 * at a chosen time, then compare the ticks, pictures and saved date. The lookups rely on the
 * object paths laid down by the scene builder, so the names in both places must change together.
 */
#include "CalendarFixture.h"

namespace calendar_fixture {

json coinTable() {
    json coins = json::array();
    // Each amount is different, so a payout shows which entry it came from: entry 0 gives 100 and
    // entry 29 gives 129.
    for (int i = 0; i < 30; ++i) coins.push_back(100 + i);
    return coins;
}

json calendar() {
    json cells = json::array(), numbers = json::array(), pictures = json::array(),
         ticks = json::array(), secondPage = json::array();
    // Cells count from 0 but their labels from 1, so Day0 reads "1" and Day14 reads "15". The path
    // lists are filled in the same pass, which keeps entry k of each list pointing at cell k.
    for (int k = 0; k < 15; ++k) {
        const std::string cell = "Panel/Day" + std::to_string(k);
        cells.push_back({{"name", "Day" + std::to_string(k)},
                         {"children",
                          {{{"name", "Number"},
                            {"components", {{{"type", "Label"}, {"text", std::to_string(k + 1)}}}}},
                           {{"name", "Picture"},
                            {"components",
                             {{{"type", "UiRect"}},
                              {{"type", "Image"}, {"picture", "cell" + std::to_string(k)}}}}},
                           {{"name", "Tick"}, {"active", false}}}}});
        numbers.push_back(cell + "/Number");
        pictures.push_back(cell + "/Picture");
        ticks.push_back(cell + "/Tick");
        secondPage.push_back("page2_" + std::to_string(k));
    }
    // Added after the fifteen days as one more child of the panel, which is what makes the path
    // Panel/Prize valid.
    cells.push_back({{"name", "Prize"},
                     {"active", false},
                     {"children", {{{"name", "Picture"}, {"components", {{{"type", "Image"}}}}}}}});
    return json::array(
        {{{"name", "Calendar"},
          {"components",
           {{{"type", "Canvas"}},
            {{"type", "DailyRewardManager"},
             {"GainPerLvlCoins", coinTable()},
             {"objPanel", "Panel"},
             {"numberDays", numbers},
             {"_imagesToChange", pictures},
             {"_ticks", ticks},
             {"_spritesToChange", {"owned5", "owned10", "owned11"}},
             {"_spritesToChangeSecondPage", secondPage},
             {"_prize", "Panel/Prize"},
             {"_prizeImage", "Panel/Prize/Picture"},
             {"_flyingCoins", {"Calendar/Coin"}}}}},
          {"children",
           {{{"name", "Coin"}, {"active", false}, {"components", {{{"type", "UiRect"}}}}}}}},
         {{"name", "Panel"}, {"active", false}, {"children", cells}}});
}

// The date is kept as three separate numbers beside the streak; savedDate puts the same three keys
// back together.
void storeCalendar(TestWorld& t, int streak, int year, int month, int day) {
    using Tessel::SaveSystem::DataManager;
    DataManager::SaveData(t.saveFile, "DailyStreak", streak);
    DataManager::SaveData(t.saveFile, "NextRewardDay", day);
    DataManager::SaveData(t.saveFile, "NextRewardMonth", month);
    DataManager::SaveData(t.saveFile, "NextRewardYear", year);
}

int saved(const TestWorld& t, const char* key) {
    return Tessel::SaveSystem::DataManager::LoadData<int>(t.saveFile, key);
}

std::string savedDate(const TestWorld& t) {
    char text[32];
    // Zero padding gives a fixed form to compare with: 2026, 5, 31 reads "2026-05-31".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", saved(t, "NextRewardYear"),
                  saved(t, "NextRewardMonth"), saved(t, "NextRewardDay"));
    return text;
}

void launchCalendar(TestWorld& t, const char* now, const TestWorld* before) {
    // Carries preferences and save data over from an earlier world, as if the game had been closed
    // and opened again. This has to come before the launch, so that the calendar starts from the
    // carried state. With null, the world keeps whatever was already stored in it.
    if (before) {
        t.prefs.values = before->prefs.values;
        t.saveFile.values = before->saveFile.values;
        t.saveFile.exists = before->saveFile.exists;
    }
    rewards_fixture::launch(t, calendar(), now);
}

int ticksShown(TestWorld& t) {
    int count = 0;
    // Ticks start inactive, so the search has to include hidden objects. Each tick's own flag adds
    // 0 or 1 to the count.
    for (int k = 0; k < 15; ++k)
        count += t.world()
                     .findIncludingHidden(("Panel/Day" + std::to_string(k) + "/Tick").c_str())
                     ->activeSelf();
    return count;
}

// Returns the live component, not a copy, so the reference is good only while that cell exists.
// The calendar must be launched first, and k runs from 0 to 14.
engine::Image& cellPicture(TestWorld& t, int k) {
    return *t.world()
                .findIncludingHidden(("Panel/Day" + std::to_string(k) + "/Picture").c_str())
                ->get<engine::Image>();
}

std::string dayNumber(TestWorld& t, int k) {
    return t.world()
        .findIncludingHidden(("Panel/Day" + std::to_string(k) + "/Number").c_str())
        ->get<engine::Label>()
        ->text;
}

}  // namespace calendar_fixture
