// The order of lifecycle hooks, deferred destruction and handles, and the frame's phases.

#include <gtest/gtest.h>

#include "engine/world/SceneFile.h"
#include "platform/Fields.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// The world makes the recorders from scene data, so they reach the running test's list through
// this pointer. It is set for the length of one test and is null otherwise.
std::vector<std::string>* journal = nullptr;

// Writes every hook it receives to the journal as "<object>.<hook>".
class Recorder : public engine::Component {
  public:
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onStart() override { note("start"); }
    void onStep() override { note("step"); }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }
    void onBackground() override { note("background"); }
    void onForeground() override { note("foreground"); }
    void onClosing() override { note("closing"); }

  private:
    void note(const char* hook) {
        // The null check matters when the world is torn down after the test: hooks that still run
        // then find no journal and write nothing.
        if (journal) journal->push_back(sceneObject().name() + "." + hook);
    }
};

// Shows another object from its own per-frame step, once.
class Shower : public engine::Component {
  public:
    engine::ObjectRef target;
    // Binds the scene's "target" entry to the reference, so a scene can name the object to show.
    void fields(engine::FieldVisitor& f) override { f("target", target); }
    void onStep() override {
        // The activeSelf() check makes later steps do nothing once the target is shown.
        if (target && !target->activeSelf()) target->setActive(true);
    }
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        journal = &events;
        // Types are registered before load(), because the scenes refer to them by name.
        t.registry.add<Recorder>();
        t.registry.add<Shower>();
    }
    // Must run before the members go: events is declared after t and so is destroyed first, and a
    // hook fired by the world's end would otherwise write to a dead vector.
    void TearDown() override { journal = nullptr; }
    void load(const char* json) {
        t.world().loadSceneNow(engine::SceneFile::parse(json, "Fixture"));
    }
    // Hands over the entries so far and leaves the journal empty, so the next take() shows only
    // what happened in between.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    TestWorld t;
    std::vector<std::string> events;
};

TEST_F(Lifecycle, CreatesEveryObjectBeforeAnyStartAndStartsBeforeTheFirstStep) {
    load(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "B", "components": [{"type": "Recorder"}], "children": [
            {"name": "C", "components": [{"type": "Recorder"}]}]}]})");
    // Created and enabled run as a pair per object, parents before their children, and no start
    // happens during the load.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.created", "A.enabled", "B.created", "B.enabled",
                                                "C.created", "C.enabled"}));
    t.frames(2);
    // The first frame runs all three starts before any step; the second frame has steps only.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.start", "B.start", "C.start", "A.step", "B.step",
                                                "C.step", "A.step", "B.step", "C.step"}));
}

TEST_F(Lifecycle, AnObjectShownLaterIsCreatedWhenShownAndStartsBeforeItsFirstStep) {
    load(R"({"objects": [
        {"name": "Shower", "components": [{"type": "Shower", "target": "Late"}]},
        {"name": "Late", "active": false, "components": [{"type": "Recorder"}]}]})");
    EXPECT_TRUE(take().empty()) << "a hidden object is not created at load";
    t.frames(1);
    // Showing an object in the step phase creates and enables it at once, but its start waits for
    // the next frame, so it has no step in this one.
    EXPECT_EQ(take(), (std::vector<std::string>{"Late.created", "Late.enabled"}))
        << "shown during the step phase";
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Late.start", "Late.step"}));
}

TEST_F(Lifecycle, HidingAndShowingRunsDisabledAndEnabledButCreatedAndStartOnlyOnce) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
    t.frames(1);
    // Drops the entries of the load and the first frame, leaving only those of hiding and showing.
    take();
    engine::SceneObject* a = t.world().find("A");
    a->setActive(false);
    t.frames(1);
    a->setActive(true);
    t.frames(1);
    // The frame spent hidden adds no step, and coming back brings neither a second created nor a
    // second start.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.disabled", "A.enabled", "A.step"}));
    EXPECT_EQ(t.world().find("A"), a);
}

TEST_F(Lifecycle, DestroysAtTheEndOfTheFrameAndHandlesReadNullAfterwards) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}],
                          "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]}]})");
    t.frames(1);
    take();
    engine::SceneObject* a = t.world().find("A");
    // Three handles are kept: to the object, to its child and to a component. All of them must
    // read null once the object is gone, not just the one to the object that was asked to go.
    engine::ObjectRef objectRef = a;
    engine::ObjectRef childRef = t.world().find("A/Child");
    engine::Ref<Recorder> componentRef = a->get<Recorder>();

    a->destroy();
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    t.frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    auto seen = take();
    EXPECT_EQ(seen.front(), "A.step") << "the object still steps in the frame of the request";
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Child.destroyed"), seen.end());
    // The child's destroyed hook comes before its parent's, so a child can still count on its
    // parent there.
    EXPECT_EQ(seen.back(), "A.destroyed");
    EXPECT_EQ(t.world().find("A"), nullptr);
}

TEST_F(Lifecycle, AReusedSlotDoesNotReviveAnOldHandle) {
    engine::SceneObject& first = t.world().createObject("First");
    engine::ObjectRef old = &first;
    first.destroy();
    // The destruction only takes place at the end of a frame, so one has to pass before the slot
    // can be free for Second.
    t.frames(1);
    engine::SceneObject& second = t.world().createObject("Second");
    // Whether or not Second took over the old slot, a handle made for First must not lead to it.
    EXPECT_FALSE(old);
    EXPECT_EQ(engine::ObjectRef(&second).get(), &second);
}

TEST_F(Lifecycle, BackgroundForegroundAndClosingReachEveryComponentAndCommitTheStore) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]},
                         {"name": "B", "components": [{"type": "Recorder"}]}]})");
    take();
    int commits = t.prefs.commits;
    t.world().notifyBackground(true);
    t.world().notifyBackground(false);
    t.world().notifyClosing();
    EXPECT_EQ(take(), (std::vector<std::string>{"A.background", "B.background", "A.foreground",
                                                "B.foreground", "A.closing", "B.closing"}));
    // No frame runs in this test, so the three commits come from the three notifications, one
    // each.
    EXPECT_EQ(t.prefs.commits, commits + 3);
}

TEST_F(Lifecycle, EveryFrameCommitsThePreferenceStoreOnce) {
    int commits = t.prefs.commits;
    t.frames(3);
    EXPECT_EQ(t.prefs.commits, commits + 3);
}

}  // namespace
