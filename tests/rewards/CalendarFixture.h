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
json coinTable();

/// The calendar object "Calendar" and its panel "Panel" with 15 cells Panel/DayK (Number, Picture,
/// Tick). The second page's pictures are "page2_K"; owned skin cells get "owned5", "owned10" and
/// "owned11". Picture names the first page's cells "cellK".
json calendar();

/// Stores a calendar whose streak last advanced on date ("YYYY-MM-DD").
void storeCalendar(TestWorld& t, int streak, int year, int month, int day);

int saved(const TestWorld& t, const char* key);

/// "YYYY-MM-DD" of the stored calendar.
std::string savedDate(const TestWorld& t);

/// A launch of the calendar on the stores of an earlier one (or fresh ones).
void launchCalendar(TestWorld& t, const char* now, const TestWorld* before = nullptr);

int ticksShown(TestWorld& t);

engine::Image& cellPicture(TestWorld& t, int k);

std::string dayNumber(TestWorld& t, int k);

}  // namespace calendar_fixture
