#pragma once
// `restaurant prefs ...` and `restaurant save ...`: read and change the stores of a data folder.

#include <iosfwd>

#include "app/Options.h"

/// Runs a prefs or save command; returns the exit code (0 done, 1 missing key, 2 bad usage).
int runStoreCommand(const Command& command, std::ostream& out, std::ostream& err);
