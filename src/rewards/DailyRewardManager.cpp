/*
 * Runs the whole daily calendar from onStart: it makes the stored date usable, advances the streak
 * when a day is due, draws the page and grants the reward. The streak and its date live in the
 * save file, while JumpDay, skin ownership and coins go through the preferences. The order
 * matters: DailyReward writes only to the save file, so SaveLoad must follow it, and RewardPlayer
 * clears JumpDay, so it must come after the due test has read it.
 */
#include "rewards/DailyRewardManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/DataManager.h"
#include "core/DinheirosScript.h"
#include "core/StoredKeys.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SaveFile.h"
#include "platform/Time.h"
#include "platform/World.h"

using Tessel::SaveSystem::DataManager;
namespace chrono = std::chrono;

namespace {

constexpr float kCollectedAlpha = 0.8f;
// The balance's coin in the HUD's top left corner, where the day's coins land.
constexpr glm::vec2 kBalanceAnchor{0, 1};
constexpr glm::vec2 kBalanceOffset{82, -80};

chrono::year_month_day today(const engine::Time& time) {
    const engine::DateTime now = time.now();
    return chrono::year(now.year) / chrono::month(static_cast<unsigned>(now.month)) /
           chrono::day(static_cast<unsigned>(now.day));
}

/// The three stored date keys; a calendar exists when none reads 0.
struct StoredDate {
    int day = 0, month = 0, year = 0;

    bool present() const { return day != 0 && month != 0 && year != 0; }
    /// The date, or nothing when it is missing or impossible.
    std::optional<chrono::year_month_day> date() const {
        // The range is checked before the year is built, since a chrono year holds only this span
        // and a value outside it would not be kept as given.
        if (!present() || year < static_cast<int>(chrono::year::min()) ||
            year > static_cast<int>(chrono::year::max()))
            return std::nullopt;
        const chrono::year_month_day d = chrono::year(year) /
                                         chrono::month(static_cast<unsigned>(month)) /
                                         chrono::day(static_cast<unsigned>(day));
        // Catches dates whose parts look fine alone: 2023-2-30 is present but gives nothing here.
        return d.ok() ? std::optional(d) : std::nullopt;
    }
    std::string text() const {
        return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
    }
};

StoredDate storedDate(const engine::SaveFile& save) {
    return {DataManager::LoadData<int>(save, keys::NextRewardDay),
            DataManager::LoadData<int>(save, keys::NextRewardMonth),
            DataManager::LoadData<int>(save, keys::NextRewardYear)};
}

void storeDate(engine::SaveFile& save, chrono::year_month_day date) {
    DataManager::SaveData(save, keys::NextRewardDay,
                          static_cast<int>(static_cast<unsigned>(date.day())));
    DataManager::SaveData(save, keys::NextRewardMonth,
                          static_cast<int>(static_cast<unsigned>(date.month())));
    DataManager::SaveData(save, keys::NextRewardYear, static_cast<int>(date.year()));
}

std::string text(chrono::year_month_day date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

bool owns(const engine::Preferences& prefs, int skin) {
    return prefs.getInt(keys::withSuffix(keys::HasSkinPrefix, skin)) != 0;
}

/// The centre of a UI element relative to the centre of its canvas, for elements whose rectangles
/// are all anchored at their parents' centres.
glm::vec2 centreOf(const engine::SceneObject& element) {
    // Adds up offsets from the element through its parents and stops at the canvas, whose own
    // rectangle is not counted. An image at (10, -20) in a panel at (0, 50) gives (10, 30).
    glm::vec2 centre{0};
    for (const engine::SceneObject* at = &element; at && !at->get<engine::Canvas>();
         at = at->parent())
        if (auto* rect = at->get<engine::UiRect>()) centre += rect->offset;
    return centre;
}

template <class T>
T* at(const std::vector<engine::Ref<T>>& list, int index) {
    // Gives null both for an index outside the list and for an empty reference, so callers need a
    // single test.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

int DailyRewardManager::daysBetween(chrono::year_month_day from, chrono::year_month_day to) {
    // Going through sys_days counts real calendar days across month ends: 28 February to 1 March
    // is 1 day in 2023 and 2 days in 2024.
    return static_cast<int>((chrono::sys_days(to) - chrono::sys_days(from)).count());
}

int DailyRewardManager::skinOfStreak(int streak) {
    // Streak 1 only opens the calendar, so the first cell belongs to streak 2. Days 8 and 16 are
    // therefore cells 6 and 14 of the first page, and day 31 is cell 14 of the second, the same
    // cells that draw changes for owned skins.
    switch (streak) {
        case 8:
            return 5;
        case 16:
            return 10;
        case 31:
            return 11;
        default:
            return -1;
    }
}

bool DailyRewardManager::DailyReward(engine::SaveFile& save, const engine::Preferences& prefs,
                                     chrono::year_month_day today) {
    const std::optional<chrono::year_month_day> last = storedDate(save).date();
    if (!last) return false;
    // With JumpDay at 0, a second start on the same day gives 0 <= 0 and is not due, while the
    // next day gives 1 and is. With JumpDay at -1 even the same day is due. A gap of several days
    // still adds one step and does not reset the streak.
    if (daysBetween(*last, today) <= prefs.getInt(keys::JumpDay)) return false;
    // A damaged streak past the cycle starts over at set-up; kept below it, the step cannot
    // overflow.
    const int streak =
        std::min(DataManager::LoadData<int>(save, keys::DailyStreak), kRestartStreak);
    DataManager::SaveData(save, keys::DailyStreak, streak + 1);
    storeDate(save, today);
    return true;
}

void DailyRewardManager::onStart() {
    Reward = today(time());
    if (const StoredDate stored = storedDate(saveFile()); stored.present() && !stored.date()) {
        // A damaged date cannot be counted from: the streak is kept and counts on from today.
        log().warning("DailyRewardManager: the stored reward date " + stored.text() +
                      " is impossible; counting from today");
        storeDate(saveFile(), Reward);
    }
    if (storedDate(saveFile()).present()) {
        SaveLoad();
    } else {
        // A leftover -1 would make the calendar created on the next line due at once; with 0, its
        // first day brings no reward.
        prefs().setInt(keys::JumpDay, 0);
        SaveCreate();
    }
    rewardedToday = DailyReward(saveFile(), prefs(), Reward);
    SaveLoad();
    if (objPanel) objPanel->setActive(rewardedToday);
    // Streak 31 is the last one drawn. A step to 32 becomes streak 1 of a new calendar, which
    // ticks no cell and pays nothing that day, even though rewardedToday stays true.
    if (dailyStreak >= kRestartStreak) {
        SaveCreate();
        SaveLoad();
    }
    draw(dailyStreak);
    RewardPlayer();
}

void DailyRewardManager::SaveLoad() {
    // A missing or impossible date reads as today.
    NextReward = storedDate(saveFile()).date().value_or(Reward);
    dailyStreak = DataManager::LoadData<int>(saveFile(), keys::DailyStreak);
}

void DailyRewardManager::SaveCreate() {
    dailyStreak = 1;
    DataManager::SaveData(saveFile(), keys::DailyStreak, dailyStreak);
    NextReward = Reward;
    storeDate(saveFile(), Reward);
    if (objPanel) objPanel->setActive(true);
}

void DailyRewardManager::tick(int k) {
    if (k >= 0 && k < static_cast<int>(_ticks.size()) && _ticks[k]) _ticks[k]->setActive(true);
    if (engine::Image* picture = at(_imagesToChange, k)) picture->color.a = kCollectedAlpha;
}

void DailyRewardManager::draw(int streak) {
    auto replace = [this](int cell, std::size_t sprite, const std::vector<std::string>& sprites) {
        engine::Image* picture = at(_imagesToChange, cell);
        if (picture && sprite < sprites.size()) picture->picture = sprites[sprite];
    };
    // The first page covers streaks up to 16: streak 2 ticks cell 0 and streak 16 ticks cells 0 to
    // 14.
    if (streak <= kDaysPerPage + 1) {
        for (int k = 0; k <= streak - 2 && k < kDaysPerPage; ++k) tick(k);
        if (owns(prefs(), 5)) replace(6, 0, _spritesToChange);
        if (owns(prefs(), 10)) replace(14, 1, _spritesToChange);
        return;
    }
    // The second page reuses the same cells, renumbered 16 to 30. Streak 17 ticks cell 0 and
    // streak 31 ticks cell 14.
    for (int i = 0; i < kDaysPerPage; ++i) {
        if (engine::Label* number = at(numberDays, i))
            number->text = std::to_string(i + kDaysPerPage + 1);
        replace(i, i, _spritesToChangeSecondPage);
    }
    for (int k = 0; k <= streak - 17 && k < kDaysPerPage; ++k) tick(k);
    if (owns(prefs(), 11)) replace(14, 2, _spritesToChange);
}

void DailyRewardManager::RewardPlayer() {
    // The forced day counts for one start only; if -1 stayed stored, each later start on the same
    // day would be due again.
    prefs().setInt(keys::JumpDay, 0);
    if (rewardedToday) {
        const int skin = skinOfStreak(dailyStreak);
        if (skin >= 0 && !owns(prefs(), skin))
            AdquireSkin(skin);
        else
            AdquireMoney();
    }
    DataManager::SaveData(saveFile(), keys::DailyStreak, dailyStreak);
}

void DailyRewardManager::AdquireMoney() {
    // Streak 2 takes entry 0, and streak 8 takes entry 6 when its skin is already owned. After a
    // restart the streak is 1, the entry is -1 and nothing is paid.
    const int entry = dailyStreak - 2;
    if (entry < 0) return;
    if (entry >= static_cast<int>(GainPerLvlCoins.size())) {
        log().info("DailyRewardManager: no coins set for streak day " +
                   std::to_string(dailyStreak));
        return;
    }
    // The coins are added before the flight starts, so the balance does not depend on the
    // animation finishing.
    DinheirosScript::addMoneyPlayerprefs(prefs(), GainPerLvlCoins[entry]);
    // Today's cell is the last one ticked on the page shown.
    const int cell = dailyStreak <= kDaysPerPage + 1 ? dailyStreak - 2 : dailyStreak - 17;
    if (engine::Image* picture = at(_imagesToChange, cell))
        startSequence(flyCoins(centreOf(picture->sceneObject())));
}

void DailyRewardManager::AdquireSkin(int skinID) {
    prefs().setInt(keys::withSuffix(keys::HasSkinPrefix, skinID), 1);
    if (_prizeImage) _prizeImage->picture = "skin_" + std::to_string(skinID);
    if (_prize) _prize->setActive(true);
}

engine::Sequence DailyRewardManager::flyCoins(glm::vec2 from) {
    constexpr float kFlightSeconds = 0.9f, kDelayEach = 0.12f;
    for (auto& coin : _flyingCoins)
        if (coin) {
            // centreOf measures from the middle of the canvas, so the starting offset is right
            // only with a centred anchor.
            coin->anchor = glm::vec2(0.5f);
            coin->offset = from;
            coin->sceneObject().setActive(true);
        }
    // One delay is counted for each coin, so the last lands before the loop ends: with five coins
    // the total is 1.5 seconds and the last arrives at 1.38.
    const float total = kFlightSeconds + kDelayEach * static_cast<float>(_flyingCoins.size());
    for (float elapsed = 0; elapsed < total; elapsed += time().realDeltaTime()) {
        for (std::size_t i = 0; i < _flyingCoins.size(); ++i) {
            if (!_flyingCoins[i]) continue;
            // The clamp holds a coin at the start until its turn and at the balance after landing.
            // At 0.57 seconds coin 1 has flown 0.45 of its 0.9 seconds, so t is 0.5.
            float t = std::clamp((elapsed - kDelayEach * static_cast<float>(i)) / kFlightSeconds,
                                 0.0f, 1.0f);
            t = t * t * (3 - 2 * t);  // eased in and out
            // Anchor and offset are blended together, so the flight ends at the corner whatever
            // the size of the canvas.
            _flyingCoins[i]->anchor = glm::mix(glm::vec2(0.5f), kBalanceAnchor, t);
            _flyingCoins[i]->offset = glm::mix(from, kBalanceOffset, t);
        }
        co_await engine::nextFrame();
    }
    for (auto& coin : _flyingCoins)
        if (coin) coin->sceneObject().setActive(false);
}

void DailyRewardManager::clickButtonJumpDay() {
    prefs().setInt(keys::JumpDay, -1);
    world().loadScene(0);
}

std::function<void()> DailyRewardManager::buttonAction(std::string_view name) {
    return engine::pickAction(name, *this,
                              {{"close",
                                [](DailyRewardManager& m) {
                                    // Closing only hides the panel; the reward was already granted
                                    // during onStart.
                                    if (m.objPanel) m.objPanel->setActive(false);
                                }},
                               {"clickButtonJumpDay", &DailyRewardManager::clickButtonJumpDay}});
}

void DailyRewardManager::fields(engine::FieldVisitor& f) {
    f("GainPerLvlCoins", GainPerLvlCoins);
    f("objPanel", objPanel);
    f("numberDays", numberDays);
    f("_imagesToChange", _imagesToChange);
    f("_ticks", _ticks);
    f("_spritesToChange", _spritesToChange);
    f("_spritesToChangeSecondPage", _spritesToChangeSecondPage);
    f("_prize", _prize);
    f("_prizeImage", _prizeImage);
    f("_flyingCoins", _flyingCoins);
    f("dailyStreak", dailyStreak);
    f("rewardedToday", rewardedToday);
    if (f.loading()) return;  // the dates are taken at set-up, shown in the state dump
    // The visitor receives text copies, so the date members cannot be changed through it.
    std::string reward = text(Reward), next = text(NextReward);
    f("Reward", reward);
    f("NextReward", next);
}
