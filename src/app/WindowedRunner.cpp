#include "app/WindowedRunner.h"

#include "platform/Log.h"

int runWindowed(const RunOptions&, engine::Log& log, Driver*) {
    log.error("this build has no window yet: run with --headless");
    return 1;
}
