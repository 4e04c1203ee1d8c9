#pragma once
// `restaurant prefs ...` and `restaurant save ...`: read and change the stores of a data folder;
// `restaurant notifications list` shows the notifications the game has scheduled.

#include <iosfwd>

#include "app/Options.h"

/// Runs a prefs, save or notifications command; returns the exit code: 0 done, 1 a missing key or a
/// store that failed (its first error line goes to err). Throws UsageError for bad usage, and
/// engine::FolderInUse when set or delete meets a running game on the folder.
int runStoreCommand(const Command& command, std::ostream& out, std::ostream& err);
