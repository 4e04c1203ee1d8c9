#include "app/Drivers.h"

#include <ostream>

std::unique_ptr<Driver> makeDriver(const RunOptions& options) {
    if (!options.script.empty() || options.autoplay) throw UsageError{"--script and --autoplay are not available yet"};
    return nullptr;
}

int listObjects(const RunOptions&, std::ostream&) { throw UsageError{"--list-objects is not available yet"}; }
