#include "progression/RoomIncome.h"

#include <algorithm>

#include "dining/ClientGeneral.h"
#include "dining/Menu.h"
#include "platform/Preferences.h"
#include "platform/World.h"

namespace room_income {

namespace {
constexpr float kSecondCourseShare = 0.5f;  // about half the customers order a second course
}  // namespace

float piecesPerVisit(const engine::Preferences& prefs) {
    float mains = 0, seconds = 0;
    int mainCount = 0, secondCount = 0;
    for (int kind = 0; kind < static_cast<int>(menu::kMenu.size()); ++kind) {
        if (!menu::isOpen(prefs, kind)) continue;
        const bool second = kind >= menu::kFirstSecondCourse;
        (second ? seconds : mains) += static_cast<float>(menu::cashPieces(prefs, kind));
        ++(second ? secondCount : mainCount);
    }
    float pieces = mainCount ? mains / mainCount : 0;
    if (secondCount) pieces += kSecondCourseShare * seconds / secondCount;
    return pieces;
}

float tableVisitsPerMinute(const engine::World& world, float secondsPerVisit) {
    const auto tables = world.findComponents<ClientGeneral>().size();
    return static_cast<float>(tables) * 60.0f / std::max(secondsPerVisit, 1.0f);
}

}  // namespace room_income
