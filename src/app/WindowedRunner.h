#pragma once
// Runs the game in a window: input, frames, drawing, and the window's lifecycle.

#include "app/Options.h"

class Driver;
namespace engine {
class Log;
}

/// Plays the game in a window until it is closed, quits, or the options' frames run out;
/// returns the exit code.
int runWindowed(const RunOptions& options, engine::Log& log, Driver* driver);
