// Reading PATHs in a fixture world: stored keys, the log, counts, fields and states, the
// operators on numbers and texts, and clear reasons for what is missing.

#include <gtest/gtest.h>

#include "app/script/ScriptQuery.h"
#include "engine/world/SceneFile.h"
#include "platform/Fields.h"
#include "support/TestWorld.h"

namespace {

// An element of a list with fields of its own, so that a path can go on past an index:
// seats[0].food goes through the list, the element and then its field.
struct Seat {
    int plate = 0;
    std::string food;
    void fields(engine::FieldVisitor& f) {
        f("plate", plate);
        f("food", food);
    }
};

/// A component with a field of every kind and a state machine's state name.
class Probe : public engine::Component {
  public:
    // The value of Thing and Other. The fixture sets it to 7 on Hidden, so a read shows which
    // object it came from.
    int count = 3;
    // As a double this float is about 0.1000000015, not 0.1, so the speed rows fail if a check
    // simply widens it.
    float speed = 0.1f;
    bool open = true;
    std::string label = "Mesa 1";
    std::vector<int> prices{10, 20, 30};
    std::vector<Seat> seats{{2, "sushi"}};
    // The fixture doesn't set it, so it stays empty and serves the row about a null reference.
    engine::ObjectRef target;
    std::string state = "ClientCallFood";

    // Read by paths ending in ".state". It isn't handed to the visitor below, so the list of
    // fields in an error message doesn't have it.
    std::string stateName() const override { return state; }
    // The names given here are the ones used in paths and in the scene text. The error message
    // lists them in alphabetical order, not in this one.
    void fields(engine::FieldVisitor& f) override {
        f("count", count);
        f("speed", speed);
        f("open", open);
        f("label", label);
        f("prices", prices);
        f("seats", seats);
        f("target", target);
    }
};

constexpr const char* kFixture = R"({
  "objects": [
    { "name": "Thing", "components": [ { "type": "Probe" } ] },
    { "name": "Other", "components": [ { "type": "Probe" } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "Probe", "count": 7 } ] },
    { "name": "Panel", "children": [ { "name": "Title", "components": [ { "type": "Label", "text": "Bem-vindo" } ] } ] }
  ]
})";

class ScriptQuery : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes before the load because the fixture names Probe by its type.
        t.registry.add<Probe>();
        t.world().loadSceneNow(engine::SceneFile::parse(kFixture, "Fixture"));
        t.prefs.setInt("Dinheiro", 100);
        t.prefs.setFloat("Speed", 2.5f);
        t.prefs.setString("Name", "Ana Maria");
        t.saveFile.save("DailyStreak", 3);
        // A stored true reads as the number 1, which the row "save:Seen == 1" relies on.
        t.saveFile.save("Seen", true);
    }

    /// Checks the condition of one `expect` line.
    CheckResult checkLine(const std::string& condition) {
        // Goes through the real parser, so a condition here is written just as in a script. A
        // condition with bad syntax throws instead of giving a result.
        std::vector<ScriptCommand> commands = parseScript("expect " + condition);
        return check(commands.at(0).condition, t.world(), logLines);
    }

    testing_support::TestWorld t;
    // What the log paths search. The order matters for the failure text, which quotes the last
    // line.
    std::vector<std::string> logLines{"scene Restaurant opened", "table bought: mesa0"};
};

TEST_F(ScriptQuery, ReadsStoredKeysTheLogCountsFieldsAndStates) {
    struct Case {
        const char* condition;
        bool holds;
        // The value as a failure line would print it: numbers bare, texts within quotes. It is
        // filled in when the condition holds, too.
        const char* found;
    };
    const Case cases[] = {
        {"pref:Dinheiro == 100", true, "100"},
        {"pref:Speed > 2.4", true, "2.5"},
        {"pref:Name == \"Ana Maria\"", true, "\"Ana Maria\""},
        {"save:DailyStreak >= 3", true, "3"},
        {"save:Seen == 1", true, "1"},
        {"log contains \"bought: mesa\"", true, "\"table bought: mesa0\""},
        {"count:Probe == 2", true, "2"},  // the hidden one does not count
        {"count:Label == 1", true, "1"},
        {"Thing.Probe.count == 3", true, "3"},
        {"Thing.Probe.speed == 0.1", true, "0.1"},  // a float field equals its decimal
        {"Thing.Probe.open == 1", true, "1"},
        {"Thing.Probe.prices[1] == 20", true, "20"},
        {"Thing.Probe.seats[0].food == \"sushi\"", true, "\"sushi\""},
        {"Thing.Probe.seats[0].plate < 3", true, "2"},
        {"Thing.Probe.prices contains \"30\"", true,
         "\"[10,20,30]\""},  // a whole list reads as its JSON
        {"Thing.Probe.state == \"ClientCallFood\"", true, "\"ClientCallFood\""},
        {"Hidden.Probe.count == 7", true, "7"},  // hidden objects can still be read
        {"Panel/Title.Label.text == \"Bem-vindo\"", true, "\"Bem-vindo\""},
    };
    for (const Case& c : cases) {
        CheckResult result = checkLine(c.condition);
        EXPECT_EQ(result.holds, c.holds) << c.condition << " found " << result.found;
        EXPECT_EQ(result.found, c.found) << c.condition;
    }
}

TEST_F(ScriptQuery, OperatorsCompareNumbersByValueAndTextsByCharacters) {
    struct Case {
        const char* condition;
        bool holds;
    };
    // Both speed rows need the float read as its decimal: widened, 0.1f is a little above 0.1 and
    // "<= 0.1" would be false. Texts go character by character, so "Ana Maria" comes before
    // "Bruno" but after "Ana", its own beginning, and case matters: "maria" isn't found in "Ana
    // Maria".
    const Case cases[] = {
        {"pref:Dinheiro != 100", false},        {"pref:Dinheiro != 99", true},
        {"pref:Dinheiro < 100", false},         {"pref:Dinheiro <= 100", true},
        {"pref:Dinheiro > 100", false},         {"pref:Dinheiro >= 100.0", true},
        {"pref:Dinheiro > 99.5", true},         {"pref:Dinheiro < 1e3", true},
        {"Thing.Probe.speed < 0.1", false},     {"Thing.Probe.speed <= 0.1", true},
        {"pref:Name contains \"Maria\"", true}, {"pref:Name contains \"maria\"", false},
        {"pref:Name < \"Bruno\"", true},        {"pref:Name >= \"Ana\"", true},
        {"pref:Name != \"Ana\"", true},         {"pref:Name == \"Ana\"", false},
        {"log contains \"opened\"", true},      {"log contains \"closed\"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(checkLine(c.condition).holds, c.holds) << c.condition;
}

TEST_F(ScriptQuery, MissingPathsAndMismatchedTypesFailWithTheReason) {
    struct Case {
        const char* condition;
        const char* found;
    };
    // An unknown name fails even where the comparison could hold: "count:Nonsense == 0" is an
    // error, not a count of zero. prices has 3 elements, so [3] is the first index past the end. A
    // number and a text never match, so 100 is not "100". The state row is only a false
    // comparison, so it reports the plain value.
    const Case cases[] = {
        {"pref:Missing == 1", "no preference \"Missing\""},
        {"save:Missing == 1", "no key \"Missing\" in the save file"},
        {"count:Nonsense == 0", "no component type \"Nonsense\""},
        {"Ghost.Probe.count == 3", "no object \"Ghost\""},
        {"Thing.Label.text == \"x\"", "Thing has no Label"},
        {"Thing.Probe.state == \"x\"", "\"ClientCallFood\""},
        {"Thing.Probe.nope == 1",
         "Thing.Probe has no field \"nope\" (fields: count, label, open, prices, seats, speed, "
         "target)"},
        {"Thing.Probe.prices[3] == 1", "Thing.Probe.prices has 3 elements, no [3]"},
        {"Thing.Probe.count[0] == 1", "Thing.Probe.count is not a list"},
        {"Thing.Probe.target == \"Other\"", "Thing.Probe.target is empty (null)"},
        {"Thing.Probe.label == 1", "\"Mesa 1\" (a text, not a number)"},
        {"pref:Dinheiro == \"100\"", "100 (a number, not a text)"},
        {"log contains \"closed\"", "no such line among 2 lines (last: \"table bought: mesa0\")"},
    };
    for (const Case& c : cases) {
        CheckResult result = checkLine(c.condition);
        // A path that can't be read must come back as a condition that doesn't hold, with the
        // reason in place of the value, and not as an exception.
        EXPECT_FALSE(result.holds) << c.condition;
        EXPECT_EQ(result.found, c.found) << c.condition;
    }
}

}  // namespace
