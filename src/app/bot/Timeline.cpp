/*
 * Writes one tab-separated line per event, with the game time to one decimal: 12.34 becomes
 * "12.3".
 */
#include "app/bot/Timeline.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"

Timeline::Timeline(const std::string& path) : _out(path, std::ios::trunc) {
    if (!_out)
        throw std::runtime_error("--timeline: cannot write " + path + ": " + std::strerror(errno));
}

void Timeline::record(engine::World& world, std::string_view kind, std::string_view name,
                      int price) {
    // A default-constructed timeline has no open stream, so callers can record without checking
    // whether a file was asked for.
    if (!_out.is_open()) return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", world.services().time.time());
    _out << seconds << '\t' << kind << '\t' << name << '\t' << price << '\n' << std::flush;
}
