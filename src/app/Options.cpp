/*
 * Turns the words of the command line into a Command by one pass from left to right, then answers
 * questions about the result. A Reader hands out the words; each option takes its value from the
 * word after it and checks it on the spot, while rules that join several options wait until all
 * words are read. Whatever cannot be used leaves as a UsageError, so a Command that is returned
 * has passed every check here. frameLimit and checkScreenshotPath work later on the finished
 * RunOptions.
 */
#include "app/Options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/world/FieldOverride.h"
#include "platform/NumberText.h"
#include "platform/Time.h"

namespace {

// The whole text must be the number: a parse of "12x" that stops at the x leaves `end` short of
// the text's end and is refused, as is a text without a number. The option's name is passed in
// only for the message.
template <class T>
T parseNumber(const std::string& option, const std::string& text) {
    T value{};
    auto [end, error] = numbers::fromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw UsageError{option + ": not a number: \"" + text + "\""};
    return value;
}

// A cursor over argv. It keeps a reference, so argv must outlive it, and the references it hands
// out point into argv and stay valid after further calls.
class Reader {
  public:
    explicit Reader(const std::vector<std::string>& argv) : _argv(argv) {}
    bool done() const { return _next >= _argv.size(); }
    // Has no bounds check: call it only while done() is false, as the parsing loop and valueOf do.
    const std::string& take() { return _argv[_next++]; }
    // A word that starts with two dashes counts as the next option, so "--log --gles" reports a
    // missing value instead of logging to a file named "--gles". One dash passes: "--seconds -5"
    // gets through here and is refused by the range check, with a fitting message.
    const std::string& valueOf(const std::string& option) {
        if (done() || _argv[_next].starts_with("--")) throw UsageError{option + " needs a value"};
        return take();
    }

  private:
    const std::vector<std::string>& _argv;
    std::size_t _next = 0;
};

}  // namespace

// Options may come in any order. A repeated option keeps its last value, though each value is
// checked as it is read; --set adds to a list instead. Words left over are an error in a game run,
// but become the arguments of a store command.
Command parseCommandLine(const std::vector<std::string>& argv) {
    Command command;
    Reader reader(argv);
    RunOptions& run = command.run;
    // argv begins with the first argument, not the program's name. The store words count only in
    // this place; later in the line "save" is an unknown option.
    if (!reader.done() && (argv[0] == "prefs" || argv[0] == "save" || argv[0] == "notifications")) {
        command.kind = argv[0] == "prefs"  ? Command::Kind::Prefs
                       : argv[0] == "save" ? Command::Kind::Save
                                           : Command::Kind::Notifications;
        reader.take();
    }
    // Settled before the loop because --help, --version and --list-objects change the kind while
    // it runs. Tested afresh each time, "--help --gles" would take --gles for a bad word of a
    // store command.
    const bool storeCommand = command.kind != Command::Kind::Run;
    while (!reader.done()) {
        const std::string& arg = reader.take();
        // Stands before the store branch since it is the one option that game runs and store
        // commands share.
        if (arg == "--data-dir") {
            run.dataDir = reader.valueOf(arg);
            // Empty stands for the per-user folder inside; on the command line it is a mistake.
            if (run.dataDir.empty())
                throw UsageError{"--data-dir needs a folder, not an empty text"};
        } else if (storeCommand) {
            // Only two dashes make an option here, so a negative number passes as a plain word:
            // "prefs set KEY int -5" keeps "-5" among its arguments.
            if (arg.starts_with("--")) throw UsageError{"unknown option " + arg};
            command.args.push_back(arg);
        } else if (arg == "--help" || arg == "-h") {
            command.kind = Command::Kind::Help;
        } else if (arg == "--version") {
            command.kind = Command::Kind::Version;
        } else if (arg == "--headless") {
            run.headless = true;
        } else if (arg == "--seconds") {
            double seconds = parseNumber<double>(arg, reader.valueOf(arg));
            // Written as a negated comparison so that NaN, which compares false with everything,
            // is refused too; infinity needs its own test.
            if (!(seconds >= 0) || !std::isfinite(seconds))
                throw UsageError{"--seconds must be 0 or more"};
            run.seconds = seconds;
        } else if (arg == "--frames") {
            long long frames = parseNumber<long long>(arg, reader.valueOf(arg));
            if (frames < 0) throw UsageError{"--frames must be 0 or more"};
            run.frames = frames;
        } else if (arg == "--fps") {
            run.fps = parseNumber<int>(arg, reader.valueOf(arg));
            if (run.fps < 1 || run.fps > 1000) throw UsageError{"--fps must be between 1 and 1000"};
        } else if (arg == "--seed") {
            run.seed = parseNumber<std::uint32_t>(arg, reader.valueOf(arg));
        } else if (arg == "--now") {
            run.now = reader.valueOf(arg);
            // The parsed date is used only as a check; the text itself is what the run receives.
            if (!engine::DateTime::parse(run.now))
                throw UsageError{"--now: expected \"YYYY-MM-DD HH:MM:SS\", got \"" + run.now +
                                 "\""};
        } else if (arg == "--dump-state") {
            run.dumpState = reader.valueOf(arg);
        } else if (arg == "--log") {
            run.logFile = reader.valueOf(arg);
        } else if (arg == "--script") {
            run.script = reader.valueOf(arg);
        } else if (arg == "--autoplay") {
            run.autoplay = true;
        } else if (arg == "--timeline") {
            run.timeline = reader.valueOf(arg);
        } else if (arg == "--autoplay-pause") {
            run.autoplayPause = parseNumber<double>(arg, reader.valueOf(arg));
            // The negated range also refuses NaN, for which both comparisons are false.
            if (!(run.autoplayPause >= 0 && run.autoplayPause <= 60))
                throw UsageError{"--autoplay-pause must be between 0 and 60"};
        } else if (arg == "--developer") {
            run.developer = true;
        } else if (arg == "--list-objects") {
            command.kind = Command::Kind::ListObjects;
        } else if (arg == "--gles") {
            run.gles = true;
        } else if (arg == "--render-scale") {
            // Checked as a double before it is narrowed: 1.00000001 would round to exactly 1 as a
            // float and pass the upper limit.
            const double scale = parseNumber<double>(arg, reader.valueOf(arg));
            if (!(scale >= 0.3 && scale <= 1))
                throw UsageError{"--render-scale must be between 0.3 and 1"};
            run.renderScale = static_cast<float>(scale);
        } else if (arg == "--screenshot") {
            run.screenshot = reader.valueOf(arg);
        } else if (arg == "--ads") {
            run.ads = reader.valueOf(arg);
            if (!engine::parseAdOutcome(run.ads))
                throw UsageError{"--ads: expected finish, skip, fail or offline, got \"" + run.ads +
                                 "\""};
        } else if (arg == "--set") {
            const std::string& assignment = reader.valueOf(arg);
            // Two checks with separate messages: first the shape of the assignment, then whether
            // its value can be used. The text is stored, not the parsed override.
            const std::optional<engine::FieldOverride> set =
                engine::FieldOverride::parse(assignment);
            if (!set)
                throw UsageError{"--set: expected OBJECT.Component.field=VALUE, got \"" +
                                 assignment + "\""};
            if (auto problem = set->valueProblem())
                throw UsageError{"--set " + set->target() + ": " + *problem};
            run.sets.push_back(assignment);
        } else if (arg == "--size") {
            const std::string& size = reader.valueOf(arg);
            // For "1280x720" the x is at 4, which gives "1280" and "720". With "1280x720x2" the
            // second part is "720x2", and parseNumber refuses it, as it does the empty part of
            // "x720".
            auto x = size.find('x');
            if (x == std::string::npos)
                throw UsageError{"--size: expected WIDTHxHEIGHT, got \"" + size + "\""};
            run.width = parseNumber<int>(arg, size.substr(0, x));
            run.height = parseNumber<int>(arg, size.substr(x + 1));
            // The two minimums differ, 160 for the width and 120 for the height, while both sides
            // share the maximum.
            if (run.width < 160 || run.height < 120 || run.width > 8192 || run.height > 8192)
                throw UsageError{"--size: between 160x120 and 8192x8192"};
        } else {
            throw UsageError{"unknown option " + arg};
        }
    }
    // Asks whether the options were given, not what they hold, so "--seconds 0 --frames 5" is
    // refused as well. Store commands pass these joint checks because their run options keep the
    // defaults.
    if (run.seconds && run.frames)
        throw UsageError{"--seconds and --frames cannot be used together"};
    if (!run.script.empty() && run.autoplay)
        throw UsageError{"--script and --autoplay cannot be used together"};
    // A pause of 0 equals the default and cannot be told from none, so it is accepted without
    // --autoplay.
    if ((!run.timeline.empty() || run.autoplayPause > 0) && !run.autoplay)
        throw UsageError{"--timeline and --autoplay-pause need --autoplay"};
    // A headless run must have something that ends it, and --autoplay alone does not count. The
    // kind is tested because "--headless --help" runs no game and needs no limit.
    if (command.kind == Command::Kind::Run && run.headless && !run.seconds && !run.frames &&
        run.script.empty())
        throw UsageError{"--headless needs --seconds, --frames or --script"};
    return command;
}

// A frame count is used as it is; seconds are multiplied by the rate, so 2.5 s at 60 frames per
// second gives 150. A limit of 0 is a real limit, different from none.
std::optional<long long> frameLimit(const RunOptions& options, double framesPerSecond) {
    if (options.frames) return *options.frames;
    if (!options.seconds) return std::nullopt;
    // Rounded rather than cut off, as the product can fall just short of a whole number: 0.29 *
    // 100 is 28.999999999999996 in doubles and must give 29, not 28.
    const double frames = std::round(*options.seconds * framesPerSecond);
    // The largest long long becomes 2^63 as a double, one more than the type holds. Hence >= and
    // not >: converting 2^63 itself would be undefined behaviour.
    if (frames >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(frames);
}

void checkScreenshotPath(const RunOptions& run) {
    // The picture is taken only at the end of the run, whose work would then be wasted. The check
    // leaves no trace: a new file is made and removed, an existing one opened and left unchanged.
    const std::string& path = run.screenshot;
    if (path.empty()) return;
    // O_EXCL makes the call fail when the path exists, so a valid descriptor proves that the file
    // was made here. Only then may it be removed below; without this a user's old picture could be
    // deleted.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool made = fd >= 0;
    // Without O_TRUNC the old content stays. O_NONBLOCK keeps a named pipe without a reader from
    // blocking the start: the open fails at once instead. If this open fails, its errno is the one
    // reported.
    if (!made && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw UsageError{"--screenshot: cannot write " + path + ": " + std::strerror(errno)};
    ::close(fd);
    if (made) ::unlink(path.c_str());
}

// The raw string is printed exactly as it stands, spaces and line breaks included. Nothing ties it
// to parseCommandLine, so an option, default or range changed there must be changed here by hand.
std::string usageText() {
    return R"(Usage:
  restaurant [OPTIONS]                      play the game in a window
  restaurant --headless (--seconds S | --frames N | --script F) [OPTIONS]
                                            run the game without a window or sound
  restaurant prefs list|get KEY|set KEY int|float|string VALUE|delete KEY [--data-dir DIR]
  restaurant save list|get KEY|set KEY [int|float|bool|string] VALUE|delete [KEY] [--data-dir DIR]
  restaurant notifications list [--data-dir DIR]

Options:
  --seconds S      stop after S seconds of the run
  --frames N       stop after N frames
  --fps F          frames per second (headless: each frame lasts 1/F s; default 60)
  --seed N         seed of the random generator (the same seed repeats a headless run exactly)
  --data-dir DIR   folder of the preference store and the save file (default: the user's data folder)
  --now "YYYY-MM-DD HH:MM:SS"
                   the device's local clock at launch (default: the real local time)
  --dump-state F   write the state of the game as JSON to F at the end of the run
  --log F          append every log line to F
  --script F       play the test script F (see README); exits 3 when a check fails
  --autoplay       let the bot play the game through the joystick and the buttons
  --timeline F     with --autoplay: write each purchase, hire and upgrade to F as it happens
  --autoplay-pause S
                   with --autoplay: stand still S seconds after each errand (a slower player)
  --screenshot F   save a picture of the last frame to F (window only)
  --size WxH       size of the window (default 1280x720)
  --gles           draw with OpenGL ES 3.0 (also chosen when desktop OpenGL 3.3 is missing)
  --render-scale S draw the 3D scene at S (0.3 to 1) of the window's resolution, the interface at
                   full resolution (default: adaptive, lower while frames miss 60 fps)
  --ads finish|skip|fail|offline
                   how test advertisements end (default finish; offline: never ready)
  --set OBJECT.Component.field=VALUE
                   override a scene value when the scene loads (repeatable)
  --developer      show the diagnostic section of the settings panel
  --list-objects   print the restaurant scene's objects with their components
  --help, --version
)";
}
