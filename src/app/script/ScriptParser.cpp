/*
 * Turns the text of a script into a list of commands, stopping at the first error with its line
 * number. parseScript() cuts the text into lines, tokenize() cuts a line into words, and
 * parseCommand() reads them from left to right through a LineReader, which also words the error
 * messages. Conditions pass their path to parsePath(), which hands field paths on to
 * parseFieldSteps(). Those two know nothing of lines and throw std::invalid_argument, which
 * LineReader turns into a ScriptError.
 */
#include "app/script/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/NumberText.h"

namespace {

// The quoted flag outlives the quotes themselves: it keeps "5" a text where a bare 5 is a number,
// and lets an empty text count as a word.
struct Token {
    std::string text;
    bool quoted = false;
};

/// Splits a line into words and quoted texts, dropping the comment; the second value is the
/// command as written (trimmed, without its comment).
std::pair<std::vector<Token>, std::string> tokenize(std::string_view line, int number) {
    std::vector<Token> tokens;
    // `end` stays just past the last token, so trailing blanks and the comment are left out of the
    // returned text: "  wait 2  # x" has start 2 and end 8, giving "wait 2".
    std::size_t i = 0, end = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A comment may follow a word directly, as in "wait 2#x"; inside quotes # is an
            // ordinary character.
            break;
        } else if (c == '"') {
            Token token{"", true};
            for (++i;; ++i) {
                if (i >= line.size()) throw ScriptError(number, "a quoted text has no closing \"");
                if (line[i] == '"') break;
                // A backslash escapes just a quote or another backslash. Before anything else it
                // is kept, so \n stays two characters.
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                token.text += line[i];
            }
            end = ++i;
            tokens.push_back(std::move(token));
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#' && line[i] != '"')
                ++i;
            end = i;
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    // On a blank or comment-only line `end` is still 0, so the comparison below fails and the text
    // is empty, even when nothing was found and start is npos.
    std::size_t start = line.find_first_not_of(" \t");
    return {std::move(tokens),
            start < end ? std::string(line.substr(start, end - start)) : std::string()};
}

std::optional<double> toNumber(const Token& token) {
    if (token.quoted) return std::nullopt;
    double value = 0;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    // The standard from_chars functions do not accept a leading plus, so it is skipped here.
    if (first != last && *first == '+') ++first;
    auto [ptr, error] = numbers::fromChars(first, last, value);
    // The whole word must be a finite number; "2s" is refused because characters are left over.
    if (error != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<CompareOp> toOp(const Token& token) {
    static constexpr CompareOp ops[] = {
        CompareOp::Equal,   CompareOp::NotEqual,     CompareOp::Less,    CompareOp::LessEqual,
        CompareOp::Greater, CompareOp::GreaterEqual, CompareOp::Contains};
    if (token.quoted) return std::nullopt;
    // Matching against opText() keeps one spelling of each operator for reading and printing.
    for (CompareOp op : ops)
        if (token.text == opText(op)) return op;
    return std::nullopt;
}

/// Reads the words of one command, reporting problems against its line.
class LineReader {
  public:
    LineReader(std::vector<Token> tokens, int line) : _tokens(std::move(tokens)), _line(line) {}

    // Uses the command word as prefix, so the reader must be built with at least one token.
    [[noreturn]] void fail(const std::string& reason) const {
        throw ScriptError(_line, _tokens[0].text + ": " + reason);
    }
    bool done() const { return _next >= _tokens.size(); }
    // The reference points into _tokens, which stays unchanged after construction, so it remains
    // valid while further words are taken.
    const Token& take(const char* what) {
        if (done()) fail("missing " + std::string(what));
        return _tokens[_next++];
    }
    double seconds(const char* what) {
        const Token& token = take(what);
        std::optional<double> value = toNumber(token);
        if (!value || *value < 0)
            fail(std::string(what) + " must be a number of seconds, 0 or more, got \"" +
                 token.text + "\"");
        return *value;
    }
    double axis(const char* what) {
        const Token& token = take(what);
        std::optional<double> value = toNumber(token);
        // Both ends are allowed: -1 and 1 pass, 1.01 fails.
        if (!value || std::abs(*value) > 1)
            fail(std::string(what) + " must be a number from -1 to 1, got \"" + token.text + "\"");
        return *value;
    }
    /// An optional "timeout S" at the end.
    double timeout(double fallback) {
        // The fallback applies only when no words are left; a lone "timeout" without its number is
        // an error.
        if (done()) return fallback;
        const Token& word = take("timeout");
        if (word.quoted || word.text != "timeout")
            fail("expected \"timeout S\" or the end of the line, got \"" + word.text + "\"");
        return seconds("the timeout");
    }
    Condition condition() {
        Condition condition;
        // The quoted flag is not looked at here, so a path with spaces can be written in quotes.
        const Token& path = take("a PATH");
        try {
            condition.path = parsePath(path.text);
        } catch (const std::invalid_argument& e) {
            fail(e.what());
        }
        const Token& op = take("an operator (== != < <= > >= contains)");
        std::optional<CompareOp> parsed = toOp(op);
        if (!parsed) fail("unknown operator \"" + op.text + "\" (== != < <= > >= contains)");
        condition.op = *parsed;
        const Token& value = take("a value (a number or a quoted text)");
        if (value.quoted)
            condition.value = value.text;
        else if (std::optional<double> number = toNumber(value))
            condition.value = *number;
        else
            fail("a value is a number or a quoted text, got " + value.text);
        // "contains 5" fails, while contains "5" passes.
        if (condition.op == CompareOp::Contains && !value.quoted)
            fail("contains needs a quoted text");
        if (condition.path.kind == ScriptPath::Kind::Log && (condition.op != CompareOp::Contains))
            fail("log is checked with contains \"text\"");
        return condition;
    }
    void end() {
        if (!done()) fail("unexpected \"" + _tokens[_next].text + "\" at the end of the line");
    }

  private:
    std::vector<Token> _tokens;
    // Word 0 is the command itself, so reading starts at its first argument.
    std::size_t _next = 1;
    int _line;
};

ScriptCommand parseCommand(std::vector<Token> tokens, std::string text, int line) {
    using Kind = ScriptCommand::Kind;
    ScriptCommand command;
    command.line = line;
    command.text = std::move(text);
    // Copied before the tokens are moved into the reader. A quoted first word becomes empty and so
    // ends up as an unknown command.
    const std::string word = tokens[0].quoted ? std::string() : tokens[0].text;
    LineReader in(std::move(tokens), line);
    if (word == "wait") {
        command.kind = Kind::Wait;
        command.seconds = in.seconds("S");
    } else if (word == "axes") {
        command.kind = Kind::Axes;
        command.axes.x = static_cast<float>(in.axis("X"));
        command.axes.y = static_cast<float>(in.axis("Y"));
        command.seconds = in.seconds("S");
    } else if (word == "goto") {
        command.kind = Kind::Goto;
        command.name = in.take("an object name").text;
        // The bare prefix is refused while parsing, before any command of the script can run.
        if (command.name == "nearest:") in.fail("nearest: needs a component type");
        // The timeout the command was constructed with serves as the fallback.
        command.timeout = in.timeout(command.timeout);
    } else if (word == "leave") {
        command.kind = Kind::Leave;
        // Without a number the command keeps its default seconds.
        if (!in.done()) command.seconds = in.seconds("S");
    } else if (word == "press") {
        command.kind = Kind::Press;
        command.name = in.take("a button name").text;
    } else if (word == "until") {
        command.kind = Kind::Until;
        command.condition = in.condition();
        command.timeout = in.timeout(command.timeout);
    } else if (word == "expect") {
        command.kind = Kind::Expect;
        command.condition = in.condition();
    } else if (word == "dump") {
        command.kind = Kind::Dump;
        command.name = in.take("a file name").text;
    } else {
        throw ScriptError(line, "unknown command \"" + word + "\"");
    }
    // Catches leftover words for all commands in one place: "press A B" fails on "B".
    in.end();
    return command;
}

/// "field[2].sub" as steps; throws std::invalid_argument.
std::vector<FieldStep> parseFieldSteps(std::string_view text) {
    // An index step has an empty name, a name step has index 0: "items[2].name" becomes {"items",
    // 0}, {"", 2}, {"name", 0}.
    std::vector<FieldStep> steps;
    std::size_t i = 0;
    auto bad = [&](const std::string& why) {
        throw std::invalid_argument("bad field path \"" + std::string(text) + "\": " + why);
    };
    while (i < text.size()) {
        if (text[i] == '[') {
            std::size_t close = text.find(']', i);
            if (close == std::string_view::npos) bad("no closing ]");
            std::size_t index = 0;
            auto [ptr, error] = std::from_chars(text.data() + i + 1, text.data() + close, index);
            // Parsing must reach the bracket exactly, so "[]", "[2x]" and "[-1]" are all refused;
            // the index is unsigned.
            if (error != std::errc() || ptr != text.data() + close)
                bad("an index is a number 0 or more");
            if (steps.empty()) bad("an index follows a field name");
            steps.push_back({"", index});
            i = close + 1;
            if (i < text.size() && text[i] != '.' && text[i] != '[') bad("expected . or [ after ]");
            if (i < text.size() && text[i] == '.') ++i;
        } else {
            std::size_t stop = text.find_first_of(".[", i);
            if (stop == std::string_view::npos) stop = text.size();
            if (stop == i) bad("an empty name");
            steps.push_back({std::string(text.substr(i, stop - i)), 0});
            i = stop;
            if (i < text.size() && text[i] == '.') {
                // Without this check "a." would leave the loop quietly and pass as "a".
                if (++i == text.size()) bad("an empty name");
            }
        }
    }
    // Reached with no steps when the text is empty, as in "Door.Lock." with nothing after the
    // second dot.
    if (steps.empty()) bad("an empty name");
    return steps;
}

}  // namespace

ScriptError::ScriptError(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), _line(line) {}

std::string_view opText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
        case CompareOp::Contains:
            return "contains";
    }
    return "?";
}

ScriptPath parsePath(std::string_view text) {
    ScriptPath path;
    // The rest of the text is the key as it stands, dots and colons included; "pref:" alone
    // throws.
    auto keyAfter = [&](std::string_view prefix, ScriptPath::Kind kind) {
        path.kind = kind;
        path.key = std::string(text.substr(prefix.size()));
        if (path.key.empty())
            throw std::invalid_argument(std::string(prefix) + " needs a name after it");
        return path;
    };
    // The prefixes are tested before any dot is looked for, so "save:a.b.c" is the key "a.b.c" and
    // not an object path.
    if (text.starts_with("pref:")) return keyAfter("pref:", ScriptPath::Kind::Pref);
    if (text.starts_with("save:")) return keyAfter("save:", ScriptPath::Kind::Save);
    if (text.starts_with("count:")) return keyAfter("count:", ScriptPath::Kind::Count);
    if (text == "log") {
        path.kind = ScriptPath::Kind::Log;
        return path;
    }
    // OBJECT.Component.field: the object is everything before the first dot (it may be a
    // "Root/Child" path).
    std::size_t first = text.find('.');
    // With no first dot, second becomes npos too, so a single test below covers both a missing
    // first and a missing second dot.
    std::size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
    if (second == std::string_view::npos || first == 0 || second == first + 1)
        throw std::invalid_argument(
            "unknown PATH \"" + std::string(text) +
            "\" (pref:KEY, save:KEY, log, count:Component or OBJECT.Component.field)");
    path.object = std::string(text.substr(0, first));
    path.component = std::string(text.substr(first + 1, second - first - 1));
    // "Room/Door.Lock.slots[1]" splits into object "Room/Door", component "Lock" and field
    // "slots[1]". The word "state" is special only as the whole field; "state.x" is read as an
    // ordinary field path.
    std::string_view field = text.substr(second + 1);
    if (field == "state") {
        path.kind = ScriptPath::Kind::State;
        return path;
    }
    path.kind = ScriptPath::Kind::Field;
    path.steps = parseFieldSteps(field);
    return path;
}

std::vector<ScriptCommand> parseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    // The number rises for blank and comment lines too, so errors name the line as counted in the
    // file.
    for (std::size_t start = 0, number = 1; start < text.size(); ++number) {
        // The last line may lack a newline: npos is then cut down to the text's size, and the next
        // start lies past the end.
        std::size_t newline = std::min(text.find('\n', start), text.size());
        const int line = static_cast<int>(number);
        auto [tokens, written] = tokenize(text.substr(start, newline - start), line);
        // Lines without tokens are skipped because parseCommand() reads tokens[0] unchecked.
        if (!tokens.empty())
            commands.push_back(parseCommand(std::move(tokens), std::move(written), line));
        start = newline + 1;
    }
    return commands;
}
