#pragma once
// The bot and the "while you were away" panel: it asks for the doubling advertisement once, and
// collects the plain amount when that advertisement was skipped, failed or never comes.

#include "platform/World.h"

class AwayPanel {
  public:
    /// While the panel is up: doubles or collects. True if it acted or waits for the advertisement.
    bool usePanel(engine::World& world);
    int taken() const { return _taken; }

  private:
    bool _doubleAsked = false;
    double _askedAt = 0;
    int _taken = 0;  // panels closed
};
