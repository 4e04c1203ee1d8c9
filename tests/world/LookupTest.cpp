// The world's lookups by component type: kept between changes, and right after every change that
// can alter them, whichever lookups were made before it.

#include <gtest/gtest.h>

#include "engine/world/SceneFile.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Marker is never registered or placed in a scene. It serves as a common base, so that a lookup by
// it must find both Cash and Plate.
class Marker : public engine::Component {};
class Cash : public Marker {};
class Plate : public Marker {};
class Other : public engine::Component {};
// Looks up the cash, shown or hidden, as it is destroyed.
class CashCounter : public engine::Component {
  public:
    // Looks up in the middle of the destruction, when a freshly filled list may still include the
    // object that is going away.
    void onDestroyed() override { counted = world().findComponents<Cash>(true).size(); }
    std::size_t counted = 0;
};

class Lookups : public ::testing::Test {
  protected:
    void SetUp() override {
        t.registry.add<Cash>();
        t.registry.add<Plate>();
        t.registry.add<Other>();
        t.registry.add<CashCounter>();
        t.world().loadSceneNow(engine::SceneFile::parse(R"({"objects": [
            {"name": "Room", "children": [
                {"name": "Plate1", "components": [{"type": "Plate"}]},
                {"name": "Shelf", "children": [
                    {"name": "Plate2", "components": [{"type": "Plate"}]}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Cash"}]},
            {"name": "Door", "components": [{"type": "Other"}]}]})",
                                                        "Fixture"));
        // Starts each test with filled lookups, so a change that fails to refresh them shows up as
        // an old answer.
        askAll();
    }

    // The names of the objects a lookup lists, in its order.
    template <class T>
    std::vector<std::string> names(bool includeHidden = false) {
        std::vector<std::string> found;
        // The order is kept as returned, since the tests check scene order as well as content.
        for (T* c : t.world().findComponents<T>(includeHidden))
            found.push_back(c->sceneObject().name());
        return found;
    }
    // Fills every lookup the tests read, so a change has to mark them stale.
    void askAll() {
        // Shown-only and all-objects lookups are separate answers, so both are asked for every
        // type. The returned names are dropped; only the asking matters.
        for (bool includeHidden : {false, true}) {
            names<Marker>(includeHidden);
            names<Cash>(includeHidden);
            names<Plate>(includeHidden);
            names<Other>(includeHidden);
        }
    }
    using Names = std::vector<std::string>;

    TestWorld t;
};

TEST_F(Lookups, ListTheirTypeAndItsDerivedTypesInSceneOrderShownOrAll) {
    EXPECT_EQ(names<Plate>(), (Names{"Plate1", "Plate2"}));
    EXPECT_EQ(names<Marker>(), (Names{"Plate1", "Plate2"}));
    // Hidden follows Room in the scene, so its cash comes after both plates.
    EXPECT_EQ(names<Marker>(true), (Names{"Plate1", "Plate2", "Hidden"}));
    EXPECT_EQ(names<Cash>(), Names{});
}

TEST_F(Lookups, FollowShowingAndHidingAnObjectOrItsParent) {
    t.world().findIncludingHidden("Hidden")->setActive(true);
    EXPECT_EQ(names<Marker>(), (Names{"Plate1", "Plate2", "Hidden"}));
    EXPECT_EQ(names<Cash>(), Names{"Hidden"});
    // The checks above refreshed only some lookups. Filling the rest again makes the next change
    // face a full set, as happens before later changes too.
    askAll();
    t.world().find("Shelf")->setActive(false);
    // Plate2 drops out although its own object was not touched: hiding Shelf hides what is below
    // it.
    EXPECT_EQ(names<Marker>(), (Names{"Plate1", "Hidden"}));
    EXPECT_EQ(names<Plate>(true), (Names{"Plate1", "Plate2"}));
    EXPECT_EQ(names<Other>(), Names{"Door"});
}

TEST_F(Lookups, FollowSpawnedAddedAndDestroyedComponents) {
    engine::SceneObject& spawned = t.world().createObject("Spawned", t.world().find("Room"));
    EXPECT_EQ(names<Plate>(), (Names{"Plate1", "Plate2"})) << "an object without components";
    askAll();
    spawned.add<Cash>();
    // Spawned was added as Room's last child, so it follows Shelf's Plate2.
    EXPECT_EQ(names<Marker>(), (Names{"Plate1", "Plate2", "Spawned"}));
    askAll();
    t.world().find("Plate1")->destroy();
    // destroy() takes effect at the end of the frame, so the lookups are read after one has run.
    t.frames(1);
    EXPECT_EQ(names<Marker>(), (Names{"Plate2", "Spawned"}));
    EXPECT_EQ(names<Plate>(true), Names{"Plate2"});
}

TEST_F(Lookups, DropAnObjectLookedUpByItsOwnComponentsAsItIsDestroyed) {
    engine::SceneObject& till = t.world().createObject("Till");
    till.add<Cash>();
    till.add<CashCounter>();
    EXPECT_EQ(names<Cash>(true), (Names{"Hidden", "Till"}));
    till.destroy();
    t.frames(1);
    // The lookup made by CashCounter during the destruction must not be kept as the answer, or
    // Till would still be listed here as a dead pointer.
    EXPECT_EQ(names<Cash>(true), Names{"Hidden"});
}

TEST_F(Lookups, FollowAnObjectMovedInTheHierarchyWithItsChildren) {
    engine::SceneObject* door = t.world().find("Door");
    t.world().find("Plate1")->setParent(door);
    // Door is the last root object, so moving Plate1 under it puts it behind Plate2 without adding
    // or removing any component.
    EXPECT_EQ(names<Plate>(), (Names{"Plate2", "Plate1"}));
    askAll();
    t.world().find("Shelf")->setParent(door);
    EXPECT_EQ(names<Plate>(), (Names{"Plate1", "Plate2"}))
        << "the shelf's plate after Door's first";
    askAll();
    // Hidden is inactive, so Door and everything below it stop being shown, though their own
    // active flags are unchanged.
    door->setParent(t.world().findIncludingHidden("Hidden"));
    EXPECT_EQ(names<Marker>(), Names{}) << "moved under a hidden object";
    // Hidden's own cash leads, then Door's children in their order: a parent's components are
    // listed before those below it.
    EXPECT_EQ(names<Marker>(true), (Names{"Hidden", "Plate1", "Plate2"}));
    EXPECT_EQ(names<Other>(), Names{});
}

}  // namespace
