/*
 * Carries out the prefs, save and notifications commands on the files in the data folder, without
 * starting the game. runStoreCommand tries to lock the folder, opens the one store the command
 * needs and passes the words to that store's handler, which picks the action by the first word.
 * Results go to `out`; the returned code is 0 for success and 1 for a missing key or an error that
 * the store logged. Commands that are badly formed throw UsageError instead.
 */
#include "app/StoreCommands.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/DataFolders.h"
#include "engine/notify/FileNotifications.h"
#include "engine/store/FolderLock.h"
#include "engine/store/JsonSaveFile.h"
#include "engine/store/SqlitePreferences.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

namespace {

// The whole text must be a number, and for a float a finite one, so "inf" and "nan" are refused.
// The message knows only two types: anything other than "int" is called a float.
template <class T>
T parseValue(const std::string& type, const std::string& text) {
    T value{};
    auto [end, error] = numbers::fromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        (std::is_floating_point_v<T> && !std::isfinite(value)))
        throw UsageError{"not " + std::string(type == "int" ? "an int" : "a float") + ": \"" +
                         text + "\""};
    return value;
}

// Nine significant digits are enough to read any float back unchanged. The price is that 0.1 shows
// as 0.100000001.
std::string show(float value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

// Shows the value held by either store's variant. The float case calls the plain overload above,
// which must stay declared before this template to be found.
template <class Variant>
std::string show(const Variant& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The branches must be chosen at compile time, as each compiles only for its own
            // types. Bool comes before the last branch, since std::to_string would print it as 1
            // or 0.
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, float>)
                return show(v);
            else
                return std::to_string(v);
        },
        value);
}

// The order must match the alternatives of SaveValue: index 2, for example, is a bool.
std::string_view saveTypeName(const engine::SaveValue& value) {
    static constexpr std::string_view names[] = {"int", "float", "bool", "string"};
    return names[value.index()];
}

// The counts include the command word itself, so "get KEY" is two words.
void expectWords(const std::vector<std::string>& args, std::size_t min, std::size_t max,
                 const char* usage) {
    if (args.size() < min || args.size() > max)
        throw UsageError{std::string("usage: restaurant ") + usage};
}

// Needs at least one word in args, which runStoreCommand makes sure of. Changes are followed by
// commit(), while list and get never call it.
int prefsCommand(const std::vector<std::string>& args, engine::Preferences& prefs,
                 std::ostream& out, std::ostream& err) {
    const std::string& verb = args[0];
    if (verb == "list") {
        expectWords(args, 1, 1, "prefs list");
        for (auto& entry : prefs.entries())
            out << entry.key << '\t' << engine::prefTypeName(entry.value) << '\t'
                << show(entry.value) << '\n';
        return 0;
    }
    if (verb == "get") {
        expectWords(args, 2, 2, "prefs get KEY");
        auto value = prefs.get(args[1]);
        // A missing key is a result, not a wrong command line: the code is 1, the reason goes to
        // `err` and nothing to `out`, so a script can tell it from an empty string.
        if (!value) {
            err << "restaurant: no preference \"" << args[1] << "\"\n";
            return 1;
        }
        out << show(*value) << '\n';
        return 0;
    }
    if (verb == "set") {
        expectWords(args, 4, 4, "prefs set KEY int|float|string VALUE");
        const std::string &key = args[1], &type = args[2], &text = args[3];
        // The text is parsed before the setter is called, so a bad value throws with the store
        // unchanged and commit() not reached.
        if (type == "int")
            prefs.setInt(key, parseValue<int>(type, text));
        else if (type == "float")
            prefs.setFloat(key, parseValue<float>(type, text));
        else if (type == "string")
            prefs.setString(key, text);
        else
            throw UsageError{"prefs set: the type must be int, float or string, not \"" + type +
                             "\""};
        prefs.commit();
        return 0;
    }
    if (verb == "delete") {
        expectWords(args, 2, 2, "prefs delete KEY");
        prefs.deleteKey(args[1]);
        prefs.commit();
        return 0;
    }
    throw UsageError{"prefs: unknown command \"" + verb + "\" (list, get, set, delete)"};
}

// Like prefsCommand it needs a first word, but it has no commit step: each change is a single call
// on the save file.
int saveCommand(const std::vector<std::string>& args, engine::SaveFile& save, std::ostream& out,
                std::ostream& err) {
    const std::string& verb = args[0];
    if (verb == "list") {
        expectWords(args, 1, 1, "save list");
        for (auto& entry : save.entries())
            out << entry.key << '\t' << saveTypeName(entry.value) << '\t' << show(entry.value)
                << '\n';
        return 0;
    }
    if (verb == "get") {
        expectWords(args, 2, 2, "save get KEY");
        auto value = save.load(args[1]);
        if (!value) {
            err << "restaurant: no saved value \"" << args[1] << "\"\n";
            return 1;
        }
        out << show(*value) << '\n';
        return 0;
    }
    if (verb == "set") {
        expectWords(args, 3, 4, "save set KEY [int|float|bool|string] VALUE");
        const std::string& key = args[1];
        // The type may be left out and is then int. "set coins 5" has three words, giving int and
        // "5"; "set coins float 5" has four, giving float and "5". The value is the last word in
        // both cases, and "set name Bob" fails because Bob is not an int.
        const std::string type = args.size() == 4 ? args[2] : "int";
        const std::string& text = args.back();
        // The first bool branch takes only the exact words true and false, so the second one sees
        // the remaining texts, such as "1" or "True", and refuses them.
        if (type == "int")
            save.save(key, parseValue<int>(type, text));
        else if (type == "float")
            save.save(key, parseValue<float>(type, text));
        else if (type == "bool" && (text == "true" || text == "false"))
            save.save(key, text == "true");
        else if (type == "bool")
            throw UsageError{"save set: a bool is true or false, not \"" + text + "\""};
        else if (type == "string")
            save.save(key, text);
        else
            throw UsageError{"save set: the type must be int, float, bool or string, not \"" +
                             type + "\""};
        return 0;
    }
    if (verb == "delete") {
        expectWords(args, 1, 2, "save delete [KEY]");
        // With a key only that value goes; without one the whole save file is deleted.
        if (args.size() == 2)
            save.remove(args[1]);
        else
            save.deleteFile();
        return 0;
    }
    throw UsageError{"save: unknown command \"" + verb + "\" (list, get, set, delete)"};
}

// One line per channel, then one per notification in the order they were scheduled, fields
// separated by tabs.
int notificationsCommand(const std::vector<std::string>& args,
                         const engine::FileNotifications& notifications, std::ostream& out) {
    // The word is checked before the count, so a mistyped command is named in the message instead
    // of getting the usage line for list.
    if (args[0] != "list")
        throw UsageError{"notifications: unknown command \"" + args[0] + "\" (list)"};
    expectWords(args, 1, 1, "notifications list");
    for (const engine::NotificationChannel& c : notifications.channels())
        out << "channel\t" << c.id << '\t' << c.name << '\t' << c.description << "\timportance "
            << c.importance << '\n';
    for (const auto& [channel, n] : notifications.scheduled())
        out << "notification\t" << engine::FileNotifications::timeText(n.fireTime) << '\t'
            << channel << '\t' << n.title << '\t' << n.text << '\n';
    return 0;
}

// The default branch speaks for notifications, the only other kind that parseCommandLine gives to
// a store command.
const char* missingVerb(Command::Kind kind) {
    switch (kind) {
        case Command::Kind::Prefs:
            return "prefs needs a command: list, get, set or delete";
        case Command::Kind::Save:
            return "save needs a command: list, get, set or delete";
        default:
            return "notifications needs a command: list";
    }
}

}  // namespace

// Call it only for the Prefs, Save and Notifications kinds: whatever is not one of the other two
// is treated as a save command.
int runStoreCommand(const Command& command, std::ostream& out, std::ostream& err) {
    // Must come first, since the lock handling below and the handlers read args[0] unchecked.
    if (command.args.empty()) throw UsageError{missingVerb(command.kind)};
    std::filesystem::path folder = userDataDir(command.run.dataDir);
    // A running game keeps the stores in memory and its next save would undo a change made
    // beside it, so writing waits for no game (FolderInUse). Reading beside it is safe, but only
    // a command that holds the folder judges the files and keeps damaged ones aside.
    std::optional<engine::FolderLock> lock;
    // Assumes the folder is free until the lock says otherwise. The lock is declared outside the
    // try block so that, once taken, it is held until the function returns, after the store has
    // been closed.
    auto sharing = engine::StoreSharing::Alone;
    try {
        lock.emplace(folder);
    } catch (const engine::FolderInUse&) {
        // Writing commands pass the exception on to the caller; the others carry on without the
        // lock.
        if (command.args[0] == "set" || command.args[0] == "delete") throw;
        sharing = engine::StoreSharing::BesideRunningGame;
    }

    // The stores log what went wrong (a refused value, a file that cannot be opened or written);
    // the command fails with the first such line.
    engine::Log log;
    // The first error is printed to `err` at the end, so echoing it as well would show it twice.
    log.setEchoToStderr(false);
    std::optional<std::string> firstError;
    log.addSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error && !firstError) firstError = line.text;
    });
    // The lambda bounds the store's life: its destructor has run by the time firstError is tested,
    // so an error logged while the store closes still counts.
    const int code = [&] {
        if (command.kind == Command::Kind::Prefs) {
            engine::SqlitePreferences prefs(folder / kPrefsFileName, log, sharing);
            return prefsCommand(command.args, prefs, out, err);
        }
        if (command.kind == Command::Kind::Notifications) {
            const engine::FileNotifications notifications(folder / kNotificationsFileName, log);
            return notificationsCommand(command.args, notifications, out);
        }
        engine::JsonSaveFile save(folder / kSaveFileName, log);
        return saveCommand(command.args, save, out, err);
    }();
    // A logged error outweighs the handler's own code: a set that returned 0 still ends with 1 if
    // the store could not write. Anything already printed to `out` stays there.
    if (!firstError) return code;
    err << "restaurant: " << *firstError << "\n";
    return 1;
}
