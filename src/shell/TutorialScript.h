#pragma once
// The tutorial's request flag: a step completed for the first time sets canAnim so that the
// tutorial advances its panel. The tutorial panel itself reads and consumes it.

class TutorialScript {
public:
    /// Set by a Part of the game that completes a tutorial step for the first time.
    static inline bool canAnim = false;
};
