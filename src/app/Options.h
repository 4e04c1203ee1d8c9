#pragma once
// The command line of a game run: what to run, for how long, and where the stores live.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
    bool headless = false;
    std::optional<double>
        seconds;  // --seconds S: stop after S seconds of the run (headless: frames of 1/fps)
    std::optional<long long> frames;    // --frames N: stop after N frames
    int fps = 60;                       // --fps F: frame rate of a headless run (1/F s per frame)
    std::optional<std::uint32_t> seed;  // --seed N: the random generator's seed
    std::string dataDir;       // --data-dir DIR: where the stores live (empty: the user's folder)
    std::string now;           // --now "YYYY-MM-DD HH:MM:SS": the device clock at launch
    std::string dumpState;     // --dump-state FILE: the state dump at the end of the run
    std::string logFile;       // --log FILE: a copy of every log line
    std::string script;        // --script FILE: play a test script
    bool autoplay = false;     // --autoplay: the bot plays
    std::string timeline;      // --timeline FILE: the bot's purchases, one line each
    double autoplayPause = 0;  // --autoplay-pause S: the bot stands still S s after each errand
    std::string screenshot;    // --screenshot FILE: a picture of the last frame (window only)
    int width = 1280, height = 720;  // --size WxH: the window's size
    bool gles = false;               // --gles: draw on OpenGL ES 3.0, as a phone does
    std::optional<float>
        renderScale;                // --render-scale S: the 3D scene's resolution (none: adaptive)
    std::string ads = "finish";     // --ads finish|skip|fail|offline: how test advertisements end
    std::vector<std::string> sets;  // --set OBJECT.Component.field=VALUE, applied at scene load
    bool developer = false;         // --developer: diagnostic controls in the settings panel
};

/// What the command line asks for.
struct Command {
    enum class Kind {
        Run,
        Help,
        Version,
        Prefs,
        Save,
        Notifications,
        ListObjects
    } kind = Kind::Run;
    RunOptions run;
    std::vector<std::string> args;  // the store command's own words (prefs / save / notifications)
};

/// A command line that cannot be used; the message is the one-line reason.
struct UsageError {
    std::string message;
};

/// Parses argv; throws UsageError naming the bad option or value.
Command parseCommandLine(const std::vector<std::string>& argv);

/// How many frames the options allow (none: until the driver finishes or the game quits). A
/// --seconds beyond what a frame count holds gives the largest count.
std::optional<long long> frameLimit(const RunOptions& options, double framesPerSecond);

/// Throws UsageError when the --screenshot file cannot be written, before the run rather than
/// after it. Leaves no file behind. (--dump-state is not checked: its folder may be made by the
/// run itself, inside --data-dir.)
void checkScreenshotPath(const RunOptions& run);

/// The text printed by --help.
std::string usageText();
