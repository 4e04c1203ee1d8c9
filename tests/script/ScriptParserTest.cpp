// The script language: every command, comments and quoting, and bad lines named by number.

#include <gtest/gtest.h>

#include "app/script/ScriptParser.h"

namespace {

using Kind = ScriptCommand::Kind;

// Parses a text that should hold exactly one command. The size check doesn't stop the test, so an
// empty result comes back as a default command instead of calling front() on an empty vector,
// which would be undefined.
ScriptCommand only(std::string_view text) {
    std::vector<ScriptCommand> commands = parseScript(text);
    EXPECT_EQ(commands.size(), 1u) << text;
    return commands.empty() ? ScriptCommand{} : commands.front();
}

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    ScriptCommand wait = only("wait 2.5");
    EXPECT_EQ(wait.kind, Kind::Wait);
    // The seconds are optional, and an empty optional never equals a number, so this fails both on
    // a wrong value and on a missing one.
    EXPECT_EQ(wait.seconds, 2.5);

    ScriptCommand axes = only("axes -1 0.5 3");
    EXPECT_EQ(axes.kind, Kind::Axes);
    // -1 and 0.5 are exact in a float, so the vectors can be compared without a tolerance.
    EXPECT_EQ(axes.axes, glm::vec2(-1.0f, 0.5f));
    EXPECT_EQ(axes.seconds, 3.0);

    ScriptCommand go = only("goto Counter1");
    EXPECT_EQ(go.kind, Kind::Goto);
    EXPECT_EQ(go.name, "Counter1");
    EXPECT_EQ(go.timeout, 30.0) << "the default timeout";
    EXPECT_EQ(only("goto nearest:GrabMoneyScript timeout 12").timeout, 12.0);
    // The "nearest:" prefix stays in the name. The parser doesn't split it off, and the timeout
    // words after it are not part of the name.
    EXPECT_EQ(only("goto nearest:GrabMoneyScript timeout 12").name, "nearest:GrabMoneyScript");

    EXPECT_EQ(only("leave").kind, Kind::Leave);
    EXPECT_FALSE(only("leave").seconds.has_value()) << "leave without S walks out of the zones";
    EXPECT_EQ(only("leave 1.5").seconds, 1.5);

    // The quotes are dropped and the space is kept, so the whole path arrives as one name.
    ScriptCommand press = only("press \"Settings Panel/Close\"");
    EXPECT_EQ(press.kind, Kind::Press);
    EXPECT_EQ(press.name, "Settings Panel/Close");

    ScriptCommand until = only("until pref:Dinheiro >= 120 timeout 45");
    EXPECT_EQ(until.kind, Kind::Until);
    EXPECT_EQ(until.condition.path.kind, ScriptPath::Kind::Pref);
    EXPECT_EQ(until.condition.path.key, "Dinheiro");
    EXPECT_EQ(until.condition.op, CompareOp::GreaterEqual);
    // The bare 120 becomes a number value. Quoted, it would become a text, and the two are
    // different values to the checks.
    EXPECT_EQ(until.condition.value, ScriptValue(120.0));
    EXPECT_EQ(until.timeout, 45.0);

    ScriptCommand expect = only("expect log contains \"table bought\"");
    EXPECT_EQ(expect.kind, Kind::Expect);
    EXPECT_EQ(expect.condition.path.kind, ScriptPath::Kind::Log);
    EXPECT_EQ(expect.condition.value, ScriptValue(std::string("table bought")));

    ScriptCommand dump = only("dump \"/tmp/state dump.json\"");
    EXPECT_EQ(dump.kind, Kind::Dump);
    EXPECT_EQ(dump.name, "/tmp/state dump.json");
    EXPECT_THROW(parseScript("dump /tmp/state dump.json"), ScriptError)
        << "unquoted, it is two words";
}

TEST(ScriptParser, ReadsEveryKindOfPath) {
    struct Case {
        const char* text;
        ScriptPath::Kind kind;
        const char* key;
        const char* object;
        const char* component;
        // One step for each field name or index after the component. A name step has index 0 and
        // an index step has an empty name, so the empty name is what tells "[0]" from a field.
        std::vector<FieldStep> steps;
    };
    using P = ScriptPath::Kind;
    // The slash belongs to the object, the dots separate the parts and each bracket adds a step of
    // its own. "Btn.Button.clicks[0].action" gives object "Btn", component "Button" and the steps
    // clicks, [0] and action. A last part "state" makes a State path with no steps.
    const Case cases[] = {
        {"pref:arrow0", P::Pref, "arrow0", "", "", {}},
        {"save:DailyStreak", P::Save, "DailyStreak", "", "", {}},
        {"count:ClientScript", P::Count, "ClientScript", "", "", {}},
        {"log", P::Log, "", "", "", {}},
        {"Table0.ClientScript.state", P::State, "", "Table0", "ClientScript", {}},
        {"HUD/Balance.Label.text", P::Field, "", "HUD/Balance", "Label", {{"text", 0}}},
        {"Office.EscritorioScript.prices[2]",
         P::Field,
         "",
         "Office",
         "EscritorioScript",
         {{"prices", 0}, {"", 2}}},
        {"Btn.Button.clicks[0].action",
         P::Field,
         "",
         "Btn",
         "Button",
         {{"clicks", 0}, {"", 0}, {"action", 0}}},
        {"A.B.grid[1][3]", P::Field, "", "A", "B", {{"grid", 0}, {"", 1}, {"", 3}}},
    };
    for (const Case& c : cases) {
        ScriptPath path = parsePath(c.text);
        EXPECT_EQ(path.kind, c.kind) << c.text;
        EXPECT_EQ(path.key, c.key) << c.text;
        EXPECT_EQ(path.object, c.object) << c.text;
        EXPECT_EQ(path.component, c.component) << c.text;
        // Stops the test here on a different length, because the loop below indexes both lists by
        // the expected size.
        ASSERT_EQ(path.steps.size(), c.steps.size()) << c.text;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(path.steps[i].name, c.steps[i].name) << c.text;
            EXPECT_EQ(path.steps[i].index, c.steps[i].index) << c.text;
        }
    }
}

TEST(ScriptParser, CommentsAndBlankLinesKeepTheLineNumbers) {
    // Covers a line that is only a comment, an empty line, a trailing comment with a Windows line
    // end, a line of blanks and a # inside quotes. Only the third and fifth lines hold commands.
    std::vector<ScriptCommand> commands = parseScript(
        "# a smoke test\n"
        "\n"
        "wait 1   # let the scene start\r\n"
        "   \t\n"
        "expect \"Main Camera.Camera.fov\" == \"# not a comment\"\n");
    // Must stop the test when it fails, since both commands are indexed below.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].text, "wait 1") << "the comment is not part of the command";
    // Counting starts at 1 and skipped lines count too: comment 1, empty 2, wait 3, blanks 4,
    // expect 5.
    EXPECT_EQ(commands[1].line, 5);
    // Quoting the whole path lets the object name hold a space. The quotes go and the dots still
    // split it into object, component and field.
    EXPECT_EQ(commands[1].condition.path.object, "Main Camera");
    EXPECT_EQ(commands[1].condition.value, ScriptValue(std::string("# not a comment")));
}

TEST(ScriptParser, QuotedTextsKeepSpacesAndEscapedQuotes) {
    ScriptCommand command = only(R"(expect HUD/Hint.Label.text == "Walk to the \"grill\" \\ now")");
    EXPECT_EQ(command.condition.value, ScriptValue(std::string(R"(Walk to the "grill" \ now)")));
    // An empty pair of quotes is a value of its own, an empty text, and not a missing value.
    EXPECT_EQ(only(R"(expect pref:Name == "")").condition.value, ScriptValue(std::string()));
    EXPECT_EQ(only(R"(expect pref:Code == "100")").condition.value, ScriptValue(std::string("100")))
        << "a quoted number stays a text";
}

TEST(ScriptParser, BadLinesNameTheLineAndTheReason) {
    struct Case {
        const char* line;
        // A part of the message that must appear somewhere in it, so the rest of the wording can
        // change without breaking the row.
        const char* reason;
    };
    // Each row breaks one rule. "axes 0.5 1" has its X and Y, so the missing word is S, while
    // "axes 2 0 1" is complete but has X out of range. "expect pref:Dinheiro == lots" shows that a
    // bare word is not taken as a text.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait", "wait: missing S"},
        {"wait soon", "wait: S must be a number of seconds"},
        {"wait -1", "0 or more"},
        {"axes 0.5 1", "axes: missing S"},
        {"axes 2 0 1", "X must be a number from -1 to 1"},
        {"goto", "goto: missing an object name"},
        {"goto Sink timeout", "missing the timeout"},
        {"goto Sink soon 5", "expected \"timeout S\""},
        {"goto nearest:", "nearest: needs a component type"},
        {"leave now", "leave: S must be a number"},
        {"press A B", "unexpected \"B\""},
        {"until pref:Dinheiro", "missing an operator"},
        {"until pref:Dinheiro ~= 1", "unknown operator \"~=\""},
        {"expect pref:Dinheiro == lots", "a number or a quoted text"},
        {"expect pref:Dinheiro == \"open", "no closing \""},
        {"expect pref:Name contains 3", "contains needs a quoted text"},
        {"expect log == \"x\"", "log is checked with contains"},
        {"expect pref: == 1", "pref: needs a name"},
        {"expect Table0.count == 1", "unknown PATH \"Table0.count\""},
        {"expect A.B.list[x] == 1", "an index is a number"},
        {"expect A.B.list[1 == 1", "no closing ]"},
        {"expect A.B.c. == 1", "an empty name"},
        {"dump", "dump: missing a file name"},
    };
    for (const Case& c : cases) {
        // Puts the bad line third, after a command and a comment, so the number in the message
        // must be a line number: by commands alone it would be the second.
        std::string script = std::string("wait 1\n# fine so far\n") + c.line + "\nwait 2\n";
        try {
            parseScript(script);
            // Records the failure without leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), 3) << c.line;
            EXPECT_TRUE(std::string(e.what()).starts_with("line 3: ")) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.line << " -> " << e.what();
        }
    }
}

}  // namespace
