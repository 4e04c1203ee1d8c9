// Scene files: reflected fields, references, templates, loading modes and errors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/files/DataFolder.h"
#include "engine/world/SceneFile.h"
#include "platform/Fields.h"
#include "platform/UI.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

struct Price {
    std::string name;
    int amount = 0;
    void fields(engine::FieldVisitor& f) {
        f("name", name);
        f("amount", amount);
    }
};

// Carries one field of each kind the loader has to fill: numbers, flag, text, vector, object
// reference, list of references and list of structs. The defaults matter too, as the button test
// counts up from value 1.
class Piece : public engine::Component {
  public:
    int value = 1;
    float lifetime = 0;
    bool shiny = false;
    std::string label;
    glm::vec3 size{0};
    engine::ObjectRef root;
    std::vector<engine::ObjectRef> parts;
    std::vector<Price> prices;
    // The quoted names are the keys that scene texts use. A key in a scene that is not visited
    // here is refused, as "valeu" is in the table of bad scenes, so renaming one means changing
    // the scene texts and expected messages with it.
    void fields(engine::FieldVisitor& f) override {
        f("value", value);
        f("lifetime", lifetime);
        f("shiny", shiny);
        f("label", label);
        f("size", size);
        f("root", root);
        f("parts", parts);
        f("prices", prices);
    }
    // Maps the action name in a button's "clicks" to code that runs on this component. Only "grow"
    // is listed, which is why "gorw" and "shrink" serve as unknown actions further down.
    std::function<void()> buttonAction(std::string_view name) override {
        return engine::pickAction(name, *this, {{"grow", [](Piece& p) { ++p.value; }}});
    }
};

class Dropper : public engine::Component {
  public:
    // Names an entry of the scene's "templates" list, not an object standing in the scene.
    engine::TemplateRef piece;
    // Written as an object name in the scene, but the object must also carry a Piece; otherwise
    // loading fails with "has no Piece".
    engine::Ref<Piece> first;
    void fields(engine::FieldVisitor& f) override {
        f("piece", piece);
        f("first", first);
    }
};

struct SceneLoading : ::testing::Test {
    // Registration has to come before any load, because a component type the registry does not
    // know is refused.
    SceneLoading() {
        t.registry.add<Piece>();
        t.registry.add<Dropper>();
    }
    // "Fixture" becomes the scene's name, which both openScenes() and the expected error messages
    // repeat. A SceneError passes through to the caller, and the bad-scene test depends on that.
    void load(const std::string& json, engine::LoadMode mode = engine::LoadMode::Single) {
        t.world().loadSceneNow(engine::SceneFile::parse(json, "Fixture"), mode);
    }
    TestWorld t;
};

// The references come in several forms: a bare name ("Shop"), a path ("Shelf/Item"), null, and
// names that lie inside the template itself ("Coin", "Glint"). Shop is both moved and turned, so a
// mistake in applying a parent's placement shows up in the numbers.
const char* kShop = R"({
  "objects": [
    {"name": "Shop", "position": [1, 0, 2], "yaw": 90, "components": [
      {"type": "Dropper", "piece": "Coin", "first": "Shelf/Item"}],
     "children": [{"name": "Shelf", "children": [
        {"name": "Item", "components": [{"type": "Piece", "value": 7, "lifetime": 2.5, "shiny": true,
          "label": "Ação", "size": [1, 2, 3], "root": "Shop", "parts": ["Shop", "Shelf", null],
          "prices": [{"name": "a", "amount": 3}, {"name": "b", "amount": 4}]}]}]}]}
  ],
  "templates": [
    {"name": "Coin", "scale": 0.5, "components": [{"type": "Piece", "value": 10, "root": "Coin", "parts": ["Glint"]}],
     "children": [{"name": "Glint", "position": [0, 1, 0]}]}
  ]})";

TEST_F(SceneLoading, FillsEveryKindOfFieldFromTheSceneFile) {
    load(kShop);
    auto* item = t.world().find("Shop/Shelf/Item")->get<Piece>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->value, 7);
    EXPECT_FLOAT_EQ(item->lifetime, 2.5f);
    EXPECT_TRUE(item->shiny);
    EXPECT_EQ(item->label, "Ação");
    EXPECT_EQ(item->size, glm::vec3(1, 2, 3));
    EXPECT_EQ(item->root.get(), t.world().find("Shop"));
    // The size is asserted before indexing, so a short list ends the test instead of reading past
    // its end. Null keeps its place in the list: three entries in the text give three references,
    // the last one empty.
    ASSERT_EQ(item->parts.size(), 3u);
    EXPECT_EQ(item->parts[1].get(), t.world().find("Shop/Shelf"));
    EXPECT_FALSE(item->parts[2]);
    ASSERT_EQ(item->prices.size(), 2u);
    EXPECT_EQ(item->prices[1].name, "b");
    EXPECT_EQ(item->prices[1].amount, 4);
    // The path starts at Shelf, below the root, and points at a child described later in the text
    // than the Dropper. References therefore cannot depend on the target being built first.
    EXPECT_EQ(t.world().find("Shop")->get<Dropper>()->first.get(), item);
}

TEST_F(SceneLoading, ChildrenTakeTheirParentsPlacement) {
    load(kShop);
    engine::SceneObject* shop = t.world().find("Shop");
    EXPECT_NEAR(shop->yaw(), 90, 1e-4);
    // A yaw of 90 degrees turns the forward direction from +z to +x.
    EXPECT_NEAR(shop->forward().x, 1, 1e-5);
    engine::SceneObject& child = t.world().createObject("Child", shop);
    // One unit ahead of Shop in its own space. The yaw turns (0, 0, 1) into (1, 0, 0), and adding
    // Shop's position (1, 0, 2) gives (2, 0, 2).
    child.setLocalPosition({0, 0, 1});
    glm::vec3 p = child.position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.z, 2, 1e-5);
}

TEST_F(SceneLoading, SpawnedTemplatesReferToTheirOwnPartsAndKeepTheWorldPlacementUnderAParent) {
    load(kShop);
    auto* dropper = t.world().find("Shop")->get<Dropper>();
    engine::SceneObject* shelf = t.world().find("Shop/Shelf");
    engine::SceneObject* a = t.world().spawn(dropper->piece, {5, 0, 5});
    // The second copy gets a parent that is itself moved and turned. In glm's constructor w comes
    // first, so this quaternion is the identity.
    engine::SceneObject* b =
        t.world().spawn(dropper->piece, {-3, 0, 4}, glm::quat(1, 0, 0, 0), shelf);
    ASSERT_TRUE(a && b);
    // "Coin" and "Glint" in the template must resolve within each copy. Checking a and b
    // separately catches references that are shared between copies or still point at the template.
    EXPECT_EQ(a->get<Piece>()->root.get(), a);
    EXPECT_EQ(a->get<Piece>()->parts[0].get(), a->findChild("Glint"));
    EXPECT_EQ(b->get<Piece>()->parts[0].get(), b->findChild("Glint"));
    EXPECT_EQ(b->parent(), shelf);
    // The spawn position is a world position even with a parent. Taken as local to a shelf
    // standing at Shop's origin, (-3, 0, 4) would turn into (4, 0, 3) and end up at (5, 0, 5).
    glm::vec3 p = b->position();
    EXPECT_NEAR(p.x, -3, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
    // Glint sits at local height 1 and Coin's scale is 0.5, so it ends 0.5 above the spawn point.
    EXPECT_NEAR(a->findChild("Glint")->position().y, 0.5, 1e-5)
        << "the template's scale applies to its parts";
}

TEST_F(SceneLoading, FindsByTagOnlyShownObjectsInSceneOrder) {
    load(R"({"objects": [{"name": "Hidden", "tag": "Player", "active": false},
                         {"name": "First", "tag": "Player"}, {"name": "Second", "tag": "Player"}]})");
    // Hidden comes first in the scene and has the same tag, so getting First proves that inactive
    // objects are skipped rather than merely sorted later.
    EXPECT_EQ(t.world().findWithTag("Player")->name(), "First");
    EXPECT_EQ(t.world().findAllWithTag("Player").size(), 2u);
    EXPECT_EQ(t.world().find("Hidden"), nullptr);
    EXPECT_NE(t.world().findIncludingHidden("Hidden"), nullptr);
}

TEST_F(SceneLoading, ABareNameMeansTheRootObjectOfThatNameBeforeAnyNestedOne) {
    // The panel "HUD/Desk" comes first in scene order and sits beside the probe; "Desk" still
    // means the root object, for lookups and for references in the scene alike.
    load(R"({"objects": [
      {"name": "HUD", "children": [{"name": "Desk", "children": [{"name": "Lamp"}]},
                                   {"name": "Probe", "components": [{"type": "Piece", "root": "Desk", "parts": ["Lamp"]}]}]},
      {"name": "Desk", "active": false}]})");
    engine::SceneObject* root = t.world().findIncludingHidden("Desk");
    ASSERT_NE(root, nullptr);
    // Both objects answer to the name Desk, so the path is what tells them apart.
    EXPECT_EQ(root->path(), "Desk");
    EXPECT_EQ(t.world().find("Desk")->path(), "HUD/Desk");  // the root is hidden: the shown one
    auto* probe = t.world().find("HUD/Probe")->get<Piece>();
    // A reference field picks the hidden root, as findIncludingHidden() does, whereas find() above
    // passes over it. Code that resolves references must not go through the lookup for shown
    // objects only.
    EXPECT_EQ(probe->root.get(), root);
    EXPECT_EQ(probe->parts[0]->path(), "HUD/Desk/Lamp");  // no root of that name: inside the tree
}

TEST_F(SceneLoading, AnAdditiveSceneJoinsTheOpenOnesAndUnloadsAlone) {
    load(R"({"objects": [{"name": "Kitchen"}]})");
    t.world().loadSceneNow(
        engine::SceneFile::parse(R"({"objects": [{"name": "Closet"}]})", "Extra"),
        engine::LoadMode::Additive);
    // Open scenes are listed in load order, the additive one last.
    EXPECT_EQ(t.world().openScenes(), (std::vector<std::string>{"Fixture", "Extra"}));
    t.world().unloadScene("Extra");
    // The result of the unload is checked only after a frame has run, so the test does not require
    // the objects to vanish inside the call.
    t.frames(1);
    EXPECT_EQ(t.world().find("Closet"), nullptr);
    EXPECT_NE(t.world().find("Kitchen"), nullptr);
    // Uses the default Single mode and the same scene name as the first load, so the replacement
    // must work even when the names are equal.
    load(R"({"objects": [{"name": "Fresh"}]})");
    EXPECT_EQ(t.world().find("Kitchen"), nullptr) << "a single load replaces the open scenes";
}

TEST_F(SceneLoading, AButtonRunsTheActionItsSceneNames) {
    load(R"({"objects": [{"name": "Shop", "components": [{"type": "Piece"}], "children": [
      {"name": "Buy", "components": [{"type": "Button", "clicks": [{"target": "Shop", "component": "Piece", "action": "grow"}]}]}]}]})");
    ASSERT_TRUE(t.world().find("Shop/Buy")->get<engine::Button>()->press());
    // The scene sets no value, so the Piece starts at its default 1 and a single press makes it 2.
    EXPECT_EQ(t.world().find("Shop")->get<Piece>()->value, 2);
}

// One text that must be refused, with the message expected for it.
struct BadScene {
    const char* name;
    const char* json;
    // Only a fragment to look for inside the error text, so the wording around it may change
    // without breaking the row.
    const char* message;
};

// Deriving from SceneLoading gives each row a fresh world with both components registered.
class BadScenes : public SceneLoading, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, AreRefusedWithAMessageNamingThePlace) {
    try {
        // FAIL() is reached only when load() returns normally. Any exception other than a
        // SceneError is not caught here, and googletest reports it as a failure.
        load(GetParam().json);
        FAIL() << "loaded a bad scene";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    SceneLoading, BadScenes,
    ::testing::Values(
        BadScene{"NotJson", "{not json", "scene Fixture"},
        BadScene{"ObjectWithoutName", R"({"objects": [{"tag": "x"}]})", "needs a \"name\""},
        BadScene{"UnknownComponentType",
                 R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "object A: unknown component type Nope"},
        BadScene{"MisspelledField",
                 R"({"objects": [{"name": "A", "components": [{"type": "Piece", "valeu": 1}]}]})",
                 "field valeu: no such field"},
        BadScene{
            "WrongFieldType",
            R"({"objects": [{"name": "A", "components": [{"type": "Piece", "value": "ten"}]}]})",
            "field value: expected a whole number"},
        BadScene{
            "MissingObject",
            R"({"objects": [{"name": "A", "components": [{"type": "Piece", "root": "Ghost"}]}]})",
            "field root: no object named \"Ghost\""},
        BadScene{
            "ObjectWithoutTheComponent",
            R"({"objects": [{"name": "A", "components": [{"type": "Dropper", "first": "A"}]}]})",
            "field first: A has no Piece"},
        BadScene{
            "MissingTemplate",
            R"({"objects": [{"name": "A", "components": [{"type": "Dropper", "piece": "Nope"}]}]})",
            "field piece: no template named"},
        BadScene{"NumberNoDoubleHolds",
                 "{\"objects\": [\n{\"name\": \"A\", \"position\": [1E400, 0, 0]}]}",
                 "scene Fixture: line 2: "},
        BadScene{
            "WholeNumberOutOfRange",
            R"({"objects": [{"name": "A", "components": [{"type": "Piece", "value": 4294967396}]}]})",
            "field value: the whole number 4294967396 is out of range"},
        BadScene{"NumberBeyondAFloat", R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
                 "\"position\""},
        BadScene{"YawNotANumber", R"({"objects": [{"name": "A", "yaw": "north"}]})",
                 "\"yaw\" must be a number"},
        BadScene{"ActiveNotAFlag", R"({"objects": [{"name": "A", "active": "yes"}]})",
                 "object A: \"active\" must be true or false"},
        BadScene{"TagNotAText", R"({"objects": [{"name": "A", "tag": 7}]})",
                 "\"tag\" must be a text"},
        BadScene{"EnabledNotAFlag",
                 R"({"objects": [{"name": "A", "components": [{"type": "Piece", "enabled": 1}]}]})",
                 "\"enabled\" of Piece must be true or false"},
        BadScene{"ShortPosition", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                 "\"position\" must be"},
        BadScene{"ButtonWithAMisspeltAction",
                 R"({"objects": [{"name": "Shop", "components": [{"type": "Piece"}],
                                 "children": [{"name": "Buy", "components": [{"type": "Button", "clicks": [
                                   {"target": "Shop", "component": "Piece", "action": "grow"},
                                   {"target": "Shop", "component": "Piece", "action": "gorw"}]}]}]}]})",
                 "scene Fixture: object Shop/Buy: Button: no action Piece.gorw"},
        BadScene{"ButtonNamingAnUnknownComponent", R"({"objects": [{"name": "Buy", "components": [
                                 {"type": "Button", "clicks": [{"target": "Buy", "component": "Peice", "action": "grow"}]}]}]})",
                 "object Buy: Button: no action Peice.grow (unknown component type Peice)"},
        BadScene{"ButtonInATemplate",
                 R"({"templates": [{"name": "Coin", "children": [{"name": "Buy", "components": [
                                 {"type": "Button", "clicks": [{"target": "Coin", "component": "Piece", "action": "shrink"}]}]}]}]})",
                 "scene Fixture: template Coin: object Coin/Buy: Button: no action Piece.shrink"}));

}  // namespace

namespace {

TEST(SceneFiles, IncludeTheirPartsFromBesideThemInOrderAndExtendTheirObjects) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("scene-include-" + std::to_string(::getpid()));
    fs::create_directories(folder / "parts");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    std::ofstream(folder / "parts" / "a.json")
        << R"({"objects": [{"name": "A"}], "templates": [{"name": "T"}]})";
    std::ofstream(folder / "Main.json")
        << R"({"include": ["parts/a.json", "parts/b.json"], "objects": [{"name": "B"}]})";
    // Has no objects of its own. It adds to A, which comes from a.json, so it works only because
    // Main.json lists a.json first.
    std::ofstream(folder / "parts" / "b.json")
        << R"({"extend": [{"name": "A", "children": [{"name": "Hands"}],
        "components": [{"type": "BoxCollider"}]}]})";
    // The include climbs out of the data folder with "..", and reading it must end in a
    // SceneError.
    std::ofstream(folder / "Bad.json") << R"({"include": ["../Main.json"]})";
    engine::SceneFile file =
        engine::SceneFile::read(engine::DataFolder(folder), "Main.json", "Main");
    // Included objects come before the file's own: A from a.json, then B from Main.json. The
    // entries are still plain JSON here, so no component type needs registering.
    ASSERT_EQ(file.objects.size(), 2u);
    EXPECT_EQ(file.objects[0]["name"], "A");
    EXPECT_EQ(file.objects[1]["name"], "B");
    EXPECT_EQ(file.objects[0]["children"][0]["name"], "Hands")
        << "a later part extends an earlier one's object";
    EXPECT_EQ(file.objects[0]["components"].size(), 1u);
    ASSERT_EQ(file.templates.size(), 1u);
    EXPECT_THROW(engine::SceneFile::read(engine::DataFolder(folder), "Bad.json", "Bad"),
                 engine::SceneError);
    fs::remove_all(folder);
}

}  // namespace
