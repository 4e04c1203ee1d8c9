#pragma once
// The bot's rewards: it picks up every suitcase on the floor and watches its advertisement,
// empties the coin machines once they are full and takes the cash machine's daily reward. Any
// rewards panel that opens, on purpose or by walking past, is used or closed. A machine whose
// advertisement was skipped, failed or is still awaited stays full and is visited again later.

#include <map>
#include <string>

#include "platform/World.h"

class RewardsRound {
  public:
    /// The nearest suitcase on the floor, else null: it lies only a short while.
    engine::SceneObject* suitcase(engine::World& world, glm::vec3 from) const;
    /// A full coin machine or a paying cash machine, once the tutorial is done; else null.
    engine::SceneObject* goal(engine::World& world) const;
    /// While a rewards panel is open: presses its reward or closes it. True if it acted.
    bool usePanel(engine::World& world);
    /// Rewards asked for: machines emptied, cash machine days and suitcases opened.
    int collected() const { return _collected; }

  private:
    static constexpr double kRetrySeconds = 120;  // before asking a machine again
    int _collected = 0;
    std::map<std::string, double>
        _machineAskedAt;  // game time of the last request, by machine name
};
