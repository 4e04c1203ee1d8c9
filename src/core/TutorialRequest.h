#pragma once
// The tutorial's request flag: gameplay that completes a tutorial step for the first time sets
// it, and the tutorial consumes it to advance its panel. It lives below the gameplay folders so
// that they can raise it without depending on the shell.

struct TutorialRequest {
    static inline bool canAnim = false;
};
