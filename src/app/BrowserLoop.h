#pragma once
// The windowed run in a browser (the web build only): the page's animation frames drive it, one
// WindowedRunner step each, and what the game wrote goes on to IndexedDB after every frame.

#include <memory>

#include "app/Options.h"

class Driver;

/// Starts the run under the browser's loop and returns at once (0), the game going on; 1 when
/// the window or the renderer could not be made. The run prints "restaurant: exit code N" when
/// it ends.
int runInBrowser(const RunOptions& options, std::unique_ptr<Driver> driver);
