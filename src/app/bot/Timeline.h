#pragma once
// The bot's timeline (--timeline FILE): one line per purchase, hire and upgrade as it happens,
// "GAME_SECONDS<TAB>KIND<TAB>NAME<TAB>PRICE", flushed at once so a cut-off run keeps its lines.
// Without a file it records nothing.

#include <fstream>
#include <string>
#include <string_view>

namespace engine {
class World;
}

class Timeline {
  public:
    Timeline() = default;
    /// Opens (and empties) the file; throws std::runtime_error with a one-line reason.
    explicit Timeline(const std::string& path);

    /// KIND is "place", "hire", "offer" or "upgrade"; PRICE in coins (0 for an advertisement).
    void record(engine::World& world, std::string_view kind, std::string_view name, int price);

  private:
    std::ofstream _out;
};
