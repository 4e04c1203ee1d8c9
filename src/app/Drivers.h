#pragma once
// The drivers a command line can ask for, and the object listing of the restaurant scene.

#include <iosfwd>
#include <memory>

#include "app/Driver.h"
#include "app/Options.h"

/// The test script (--script) or the bot (--autoplay), or null. Throws UsageError naming the
/// script line when the script cannot be read or parsed.
std::unique_ptr<Driver> makeDriver(const RunOptions& options);

/// Prints every object of the restaurant scene with its components, one object a line.
int listObjects(const RunOptions& options, std::ostream& out);
