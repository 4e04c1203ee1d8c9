// The shared agent state machine: entering, re-entering, and changes made inside a hook.

#include <gtest/gtest.h>

#include <functional>

#include "core/FSMController.h"

namespace {

// A state that writes each hook call to a journal. The probes of a test share one journal by
// reference, so it shows the order of calls across states. onUpdate runs after the ".update" entry
// and lets a test act from inside the hook.
class Probe : public BaseState {
  public:
    Probe(FSMController* fsm, std::string name, std::vector<std::string>& journal)
        : BaseState(fsm), _name(std::move(name)), _journal(journal) {}
    void OnEnter() override { _journal.push_back(_name + ".enter"); }
    void OnExit() override { _journal.push_back(_name + ".exit"); }
    void OnUpdate() override {
        _journal.push_back(_name + ".update");
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

  private:
    std::string _name;
    std::vector<std::string>& _journal;
};

struct StateMachine : ::testing::Test {
    // Declared before the probes, which keep a reference to it and a pointer to fsm, so both exist
    // before the probes and outlive them.
    std::vector<std::string> journal;
    FSMController fsm;
    Probe walking{&fsm, "walking", journal};
    Probe eating{&fsm, "eating", journal};
};

TEST_F(StateMachine, InitializeEntersTheFirstStateOnceAndExitsNothing) {
    EXPECT_EQ(fsm.currentStateName(), "");
    fsm.InitializeFSM(&walking);
    EXPECT_EQ(fsm._currentState, &walking);
    EXPECT_EQ(journal, std::vector<std::string>{"walking.enter"});
    // The name comes from the state's class, not from the "walking" given to the probe, so two
    // probes would report the same name.
    EXPECT_EQ(fsm.currentStateName(), "Probe");
}

TEST_F(StateMachine, ChangingToTheCurrentStateExitsAndEntersItAgain) {
    fsm.InitializeFSM(&walking);
    // Asking for the state already running is not skipped: it gets a full exit and enter, which
    // restarts it.
    fsm.ChangeState(&walking);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"walking.enter", "walking.exit", "walking.enter"}));
}

TEST_F(StateMachine, AChangeInsideOnUpdateCompletesBeforeTheUpdateContinues) {
    fsm.InitializeFSM(&walking);
    BaseState* seenAfterChange = nullptr;
    walking.onUpdate = [&] {
        // The change happens at once instead of waiting for the update to end. walking's exit and
        // eating's enter run inside this call, and the rest of the lambda then goes on in
        // walking's hook while eating is the current state. Code after a change must not assume
        // its own state is still active.
        fsm.ChangeState(&eating);
        seenAfterChange = fsm._currentState;
        journal.push_back("after");
    };
    fsm._currentState->OnUpdate();
    EXPECT_EQ(seenAfterChange, &eating);
    EXPECT_EQ(journal, (std::vector<std::string>{"walking.enter", "walking.update", "walking.exit",
                                                 "eating.enter", "after"}));
}

}  // namespace
