#pragma once
// The test-script language: one command a line, '#' starts a comment, times are game seconds.
//
//   wait S | axes X Y S | goto NAME [timeout S] | leave [S] | press NAME
//   until PATH OP VALUE [timeout S] | expect PATH OP VALUE | dump FILE
//
// Words may be quoted ("Main Camera"); VALUE is a number or a quoted text.

#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// A number or a text, as written after OP or as read from the game.
using ScriptValue = std::variant<double, std::string>;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

/// One step into a reflected field: a name inside a record, or an index into a list.
struct FieldStep {
    std::string name;  // empty for an index step
    std::size_t index = 0;
};

/// What a PATH reads.
struct ScriptPath {
    enum class Kind { Pref, Save, Log, Count, Field, State } kind = Kind::Pref;
    std::string key;                // pref / save key, or the component type of count
    std::string object, component;  // Field and State
    std::vector<FieldStep> steps;   // Field: the first step names the field
};

struct Condition {
    ScriptPath path;
    CompareOp op = CompareOp::Equal;
    ScriptValue value;
};

struct ScriptCommand {
    enum class Kind { Wait, Axes, Goto, Leave, Press, Until, Expect, Dump } kind = Kind::Wait;
    int line = 0;
    std::string text;               // the command as written, without its comment
    std::optional<double> seconds;  // wait, axes, leave S
    double timeout = 30.0;          // goto, until
    glm::vec2 axes{0.0f};           // axes
    std::string name;               // goto / press target, dump file
    Condition condition;            // until, expect
};

/// A script line that cannot be used; what() is "line N: reason".
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& reason);
    int line() const { return _line; }

  private:
    int _line;
};

/// The commands of a script text, in order; throws ScriptError naming the first bad line.
std::vector<ScriptCommand> parseScript(std::string_view text);

/// A PATH as the script writes it; throws std::invalid_argument with the reason.
ScriptPath parsePath(std::string_view text);

/// The operator as written ("==", "contains"...).
std::string_view opText(CompareOp op);
