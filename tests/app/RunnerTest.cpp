// The executable as a tool: headless runs, the state dump, store commands and bad input.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// What one finished run left behind. The exit code is -1 when the shell that ran the command did
// not exit normally.
struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

// Makes one shell word of any text. Nothing is special inside single quotes except the quote
// itself, which is written by closing the string, adding an escaped quote and opening it again:
// it's becomes 'it'\''s'.
std::string quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A file that cannot be opened reads as an empty string, so callers that need it to exist must
// check for that. Binary mode keeps the bytes as the game wrote them.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Runner : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests running side by side out of each other's
        // folders. Clearing it first removes what a killed run with the same id may have left.
        folder = fs::temp_directory_path() /
                 ("restaurant-runner-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the executable through the shell and waits for it to end. Both output files are
    // overwritten by each run, so their text is read into the result before the next one starts.
    Result run(const std::vector<std::string>& args) {
        std::string command = quote(RESTAURANT_EXE);
        for (auto& arg : args) command.append(" ").append(quote(arg));
        fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
        int status = std::system((command + " >" + quote(out) + " 2>" + quote(err)).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
    }
    // The fixed --now keeps the real clock out of the run, which the comparison of dumps and the
    // check of the dumped time rely on. The caller must add a length or a script, since --headless
    // alone is refused.
    Result runGame(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless", "--data-dir", (folder / "data").string(),
                                      "--now", "2026-12-23 10:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }
    // The folder goes after the command's own words. The list is taken by value so that it can be
    // extended here.
    Result store(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back((folder / "data").string());
        return run(args);
    }

    fs::path folder;
};

TEST_F(Runner, AHeadlessRunOnAnEmptyFolderWritesAValidStateDump) {
    Result r =
        runGame({"--frames", "10", "--seed", "5", "--dump-state", (folder / "dump.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json dump = nlohmann::json::parse(readFile(folder / "dump.json"));
    EXPECT_EQ(dump["frame"], 10);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Restaurant"}))
        << "the loading scene opened the restaurant";
    EXPECT_EQ(dump["now"], "2026-12-23 10:00:00");
    EXPECT_TRUE(dump["objects"].is_array());
    EXPECT_TRUE(dump["prefs"].is_object());
    EXPECT_TRUE(dump["log"].is_array());
}

TEST_F(Runner, TheSameSeedGivesIdenticalDumps) {
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        // The second run must start from the same empty stores as the first; otherwise whatever
        // the first one saved could change its dump.
        fs::remove_all(folder / "data");
        fs::path dump = folder / ("dump" + std::to_string(i) + ".json");
        ASSERT_EQ(
            runGame({"--seconds", "3", "--seed", "42", "--dump-state", dump.string()}).exitCode, 0);
        dumps[i] = readFile(dump);
    }
    // Two dumps that were never written would both read as empty and compare equal.
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
}

// An argument list and a part of the error line it must produce.
struct BadLine {
    std::vector<std::string> args;
    std::string reason;
};

TEST_F(Runner, ABadCommandLineExitsTwoWithOneLineNamingTheProblem) {
    // Most headless rows carry a valid --frames 1 so that the missing run length is not the error
    // reported first. February 30 has the right shape but is no date, and nan compares false with
    // both bounds, so a plain range test could let it through. The nested value is 60000 + 60000 =
    // 120000 characters; the shell receives the whole command as one argument, which Linux caps at
    // 131072 bytes, so there is little room to make it longer.
    const std::vector<BadLine> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--headless", "--frames", "ten"}, "--frames: not a number"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--seconds", "-1"}, "--seconds must be 0 or more"},
        {{"--headless", "--frames", "1", "--fps", "0"}, "--fps must be between"},
        {{"--headless", "--frames", "1", "--now", "yesterday"}, "--now: expected"},
        {{"--headless", "--frames", "1", "--now", "2026-02-30 10:00:00"}, "--now: expected"},
        {{"--headless"}, "--headless needs --seconds, --frames or --script"},
        {{"--size", "big"}, "--size: expected WIDTHxHEIGHT"},
        {{"--render-scale", "0.2"}, "--render-scale must be between 0.3 and 1"},
        {{"--render-scale", "1.01"}, "--render-scale must be between 0.3 and 1"},
        {{"--render-scale", "nan"}, "--render-scale must be between 0.3 and 1"},
        {{"--render-scale", "half"}, "--render-scale: not a number"},
        {{"--headless", "--frames", "1", "--timeline", "t.tsv"},
         "--timeline and --autoplay-pause need --autoplay"},
        {{"--headless", "--frames", "1", "--autoplay", "--autoplay-pause", "-1"},
         "--autoplay-pause must be between 0 and 60"},
        {{"--headless", "--frames", "1", "--autoplay", "--timeline", "/nonexistent-folder/t.tsv"},
         "--timeline: cannot write /nonexistent-folder/t.tsv"},
        {{"prefs", "set", "k", "int", "12x"}, "not an int"},
        {{"prefs", "set", "k", "double", "1"}, "the type must be int, float or string"},
        {{"prefs", "frobnicate"}, "unknown command"},
        {{"save", "set", "k", "bool", "maybe"}, "a bool is true or false"},
        {{"--headless", "--frames", "1", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"prefs", "list", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"--headless", "--frames", "1", "--set",
          "AdsManager.AdsManager.amountToEarnReward=" + std::string(60000, '[') +
              std::string(60000, ']')},
         "--set AdsManager.AdsManager.amountToEarnReward: the value nests lists or records deeper "
         "than 32 levels"},
        {{"--headless", "--frames", "1", "--set", "AdsManager.AdsManager._naoDeuAds=\"\xff\""},
         "--set AdsManager.AdsManager._naoDeuAds: the value is not valid UTF-8"},
        {{"--headless", "--frames", "1", "--set", "AdsManager.AdsManager._naoDeuAds=\xc3"},
         "--set AdsManager.AdsManager._naoDeuAds: the value is not valid UTF-8"},
        {{"--headless", "--frames", "1", "--set",
          R"(HUD/Settings/Reset.Button.clicks=[{"target": "HUD", "component": "UiManager", "action": "resetGaem"}])"},
         "scene Restaurant: object HUD/Settings/Reset: Button: no action UiManager.resetGaem"},
    };
    for (auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Rows without a folder of their own get the test's, so a line accepted by mistake does
        // not run on data elsewhere. For the row that ends in --frames this puts --data-dir right
        // behind it, and the expected message shows that an option's name is not taken as the
        // missing value, while -1 after --seconds is.
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
            args.insert(args.end(), {"--data-dir", (folder / "data").string()});
        Result r = run(args);
        EXPECT_EQ(r.exitCode, 2) << c.reason;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Runner, PrefsCommandsRoundTripAwkwardKeysAndValues) {
    // The key and the value hold quotes, semicolons, SQL comment marks and letters outside ASCII.
    // They come back unchanged only if both the shell quoting here and the store treat them as
    // plain data.
    const std::string key = "it's; \"quoted\" -- Ação";
    const std::string value = "'); DROP TABLE prefs; -- 日本";
    ASSERT_EQ(store({"prefs", "set", key, "string", value}).exitCode, 0);
    ASSERT_EQ(store({"prefs", "set", "Dinheiro", "int", "250"}).exitCode, 0);
    ASSERT_EQ(store({"prefs", "set", "SecsToPressDouble", "float", "1.5"}).exitCode, 0);
    EXPECT_EQ(store({"prefs", "get", key}).out, value + "\n");
    // The list is sorted by key, not by time of insertion: the awkward key was set first but comes
    // last, because capitals sort before small letters in byte order.
    EXPECT_EQ(store({"prefs", "list"}).out, "Dinheiro\tint\t250\nSecsToPressDouble\tfloat\t1.5\n" +
                                                key + "\tstring\t" + value + "\n");
    ASSERT_EQ(store({"prefs", "delete", key}).exitCode, 0);
    // A missing key is a failed command, exit code 1, as distinct from 2 for a command line that
    // makes no sense.
    Result missing = store({"prefs", "get", key});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no preference"), std::string::npos);
}

TEST_F(Runner, SaveCommandsKeepTypesAndDeleteTheFile) {
    // No type is given here, so the store takes it from the text: 3 is listed as an int below. The
    // next line names its type.
    ASSERT_EQ(store({"save", "set", "DailyStreak", "3"}).exitCode, 0);
    ASSERT_EQ(store({"save", "set", "Note", "string", "olá"}).exitCode, 0);
    EXPECT_EQ(store({"save", "list"}).out, "DailyStreak\tint\t3\nNote\tstring\tolá\n");
    EXPECT_EQ(store({"save", "get", "DailyStreak"}).out, "3\n");
    ASSERT_EQ(store({"save", "delete", "Note"}).exitCode, 0);
    EXPECT_EQ(store({"save", "list"}).out, "DailyStreak\tint\t3\n");
    // Without a key, delete removes the whole save file and not one entry.
    ASSERT_EQ(store({"save", "delete"}).exitCode, 0);
    EXPECT_FALSE(fs::exists(folder / "data" / "save.json"));
}

TEST_F(Runner, AGameRunSeesValuesSetByTheStoreCommands) {
    ASSERT_EQ(store({"prefs", "set", "Dinheiro", "int", "777"}).exitCode, 0);
    ASSERT_EQ(runGame({"--frames", "2", "--dump-state", (folder / "dump.json").string()}).exitCode,
              0);
    nlohmann::json dump = nlohmann::json::parse(readFile(folder / "dump.json"));
    // The type is dumped beside the value, so this also shows that the preference was read back as
    // an int.
    EXPECT_EQ(dump["prefs"]["Dinheiro"], (nlohmann::json{{"type", "int"}, {"value", 777}}));
}

TEST_F(Runner, AScreenshotThatCannotBeWrittenIsRefusedBeforeTheRun) {
    // Two ways to be unwritable: the parent folder does not exist, or the path is itself a folder.
    for (const fs::path& nowhere : {folder / "missing" / "shot.png", folder}) {
        Result r = runGame({"--seconds", "600", "--screenshot", nowhere.string()});
        EXPECT_EQ(r.exitCode, 2) << nowhere;
        EXPECT_NE(r.err.find("--screenshot: cannot write " + nowhere.string()), std::string::npos)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(folder / "data")) << "refused before the game opened the stores";
    }
    // A file that can be written is neither made nor changed by the check.
    EXPECT_EQ(runGame({"--frames", "1", "--screenshot", (folder / "shot.png").string()}).exitCode,
              0);
    EXPECT_FALSE(fs::exists(folder / "shot.png")) << "headless runs take no screenshot";
}

TEST_F(Runner, AHugeNumberOfSecondsRunsInsteadOfEndingAtOnce) {
    // The failing check ends a run that would otherwise go on practically for ever, and its exit
    // code 3 shows that frames were really run. At 60 frames a second, for example, 3e17 seconds
    // are 1.8e19 frames, more than the 9.2e18 a signed 64-bit count holds, while 1e16 seconds give
    // 6e17 and still fit.
    std::ofstream(folder / "fails.script") << "expect pref:NoSuchKey == 1\n";
    for (const char* seconds : {"1e308", "3e17", "1e16"}) {
        Result r = runGame({"--seconds", seconds, "--script", (folder / "fails.script").string()});
        EXPECT_EQ(r.exitCode, 3) << seconds << ": the script's check ran and failed\n" << r.err;
    }
}

// A preferences file holding a text that is not UTF-8, as an older version or a hand edit leaves.
void storeRawPreference(const fs::path& file, const std::string& key, const std::string& bytes) {
    // SQLite creates a missing database file but not its folder. The ASSERT macros below leave
    // just this helper, not the test that called it.
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The bytes are given as pairs of hex digits, and the cast from blob to text keeps them
    // unchecked, which is how invalid UTF-8 gets into a text value. The key is pasted into the
    // statement as it is, so it must not contain a single quote.
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
        "INSERT INTO prefs VALUES('" +
        key + "', 'string', CAST(x'" + bytes + "' AS TEXT))";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(Runner, TheStateDumpWritesTextThatIsNotUtf8WithReplacementCharacters) {
    storeRawPreference(folder / "data" / "prefs.sqlite", "weird", "61fffe62");
    Result r = runGame({"--frames", "2", "--dump-state", (folder / "dump.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json dump = nlohmann::json::parse(readFile(folder / "dump.json"));
    // The stored bytes are 61 ff fe 62: a, two bytes that cannot occur in UTF-8, then b. Each bad
    // byte becomes one replacement character of its own.
    EXPECT_EQ(dump["prefs"]["weird"]["value"], "a\uFFFD\uFFFDb");
}

TEST_F(Runner, StoreCommandsFailWhenTheStoreRefusedOrCouldNotWrite) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::string data = (folder / "data").string();
    // The first two rows have a writable folder but a value the store must refuse. The others use
    // /proc/1, where even root cannot create a file, so the failure does not depend on who runs
    // the test.
    const std::vector<Case> cases = {
        {{"prefs", "set", "weird", "string", "\xff\xfe", "--data-dir", data}, "not valid UTF-8"},
        {{"save", "set", "k", "string", "\xff", "--data-dir", data}, "not valid UTF-8"},
        {{"prefs", "set", "a", "int", "1", "--data-dir", "/proc/1"}, "/proc/1/prefs.sqlite"},
        {{"prefs", "list", "--data-dir", "/proc/1"}, "/proc/1/prefs.sqlite"},
        {{"save", "set", "a", "1", "--data-dir", "/proc/1"}, "/proc/1/save.json"},
    };
    for (const Case& c : cases) {
        Result r = run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0] << " " << c.args[1] << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The refused values must leave nothing behind, so both stores still list as empty.
    EXPECT_EQ(store({"prefs", "list"}).out, "");
    EXPECT_EQ(store({"save", "list"}).out, "");
}

// A headless game running in the background on the test's data folder until stopped (headless
// frames take no real time, so only a practically endless run is sure to outlast the test).
class BackgroundGame {
  public:
    BackgroundGame(const fs::path& data, const fs::path& log) {
        _pid = ::fork();
        if (_pid == 0) {
            // The strings are named variables because execl reads their characters through bare
            // pointers, which must stay valid until the new program takes over. If execl returns
            // it has failed, and _exit ends the child without running the test program's own
            // cleanup a second time.
            const std::string dataDir = data.string(), logFile = log.string();
            ::execl(RESTAURANT_EXE, RESTAURANT_EXE, "--headless", "--seconds", "1e9", "--data-dir",
                    dataDir.c_str(), "--log", logFile.c_str(), nullptr);
            ::_exit(127);
        }
    }
    // SIGKILL cannot be caught, so the game gets no chance to release anything itself. Waiting for
    // the process means that it is gone, and its lock with it, once the destructor returns.
    ~BackgroundGame() {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    pid_t pid() const { return _pid; }

  private:
    pid_t _pid;
};

// Waits until someone holds the data folder's lock.
// Held, and the holder's process id written beside it (the refusal message names it).
bool waitUntilLocked(const fs::path& folder) {
    // At most 500 tries 10 ms apart, about 5 seconds in all, before giving up.
    for (int tries = 0; tries < 500; ++tries) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A shared lock is refused while another process holds an exclusive one, and LOCK_NB makes
        // the call return at once instead of waiting. A folder that does not exist yet gives no
        // descriptor and counts as not held.
        const bool held = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0;
        if (fd >= 0) ::close(fd);
        std::error_code error;
        // On failure file_size returns the largest possible value, which is above 0, so the error
        // has to be tested as well, and after the call that sets it.
        if (held && fs::file_size(folder / "restaurant.lock", error) > 0 && !error) return true;
        ::usleep(10000);
    }
    return false;
}

// Carrying on would write through a link to a file elsewhere, hang on a FIFO, or start a
// brand-new game that saves nothing: the game stops at once with one line and exit code 1.
TEST_F(Runner, AStoreFileThatIsALinkOrAFifoStopsTheGameWithOneLineAndTouchesNothing) {
    const fs::path outside = folder / "outside.txt";
    std::ofstream(outside) << "not the game's\n";
    const std::pair<const char*, std::function<void(const fs::path&)>> intruders[] = {
        {"save.json", [&](const fs::path& at) { fs::create_symlink(outside, at); }},
        {"restaurant.lock", [&](const fs::path& at) { fs::create_symlink(outside, at); }},
        {"prefs.sqlite", [&](const fs::path& at) { fs::create_symlink(outside, at); }},
        {"notifications.json", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }},
        {"save.json.tmp", [&](const fs::path& at) { fs::create_symlink(outside, at); }},
    };
    for (const auto& [name, make] : intruders) {
        SCOPED_TRACE(name);
        // Each intruder meets a fresh folder, so the files of the round before cannot hide or
        // cause a failure.
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        make(folder / "data" / name);
        Result r = runGame({"--frames", "5"});
        if (std::string(name).ends_with(".tmp")) {
            EXPECT_EQ(r.exitCode, 0)
                << "a temporary file is replaced, not written through: " << r.err;
            // symlink_status looks at the entry itself. Plain status would follow a link and
            // report the regular file behind it.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "data" / "save.json")));
        } else {
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_NE(r.err.find((folder / "data" / name).string()), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        // The link's target must keep its text in each case, including the one where the game runs
        // to its end.
        EXPECT_EQ(readFile(outside), "not the game's\n");
    }
}

TEST_F(Runner, AReadOnlyDiskStopsTheGameWithOneLine) {
    fs::create_directories(folder / "data");
    // A real mount is used because root ignores permission bits, so a folder without write
    // permission would not stop it. Mounting needs privileges, and without them the test is
    // skipped.
    if (::mount("tmpfs", (folder / "data").c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    ASSERT_EQ(store({"prefs", "set", "Dinheiro", "int", "4321"}).exitCode, 0);
    const std::string stored = readFile(folder / "data" / "prefs.sqlite");
    // The preference is written while the disk is still writable, so the game then meets an
    // existing database that it cannot change. The outcome is kept in a variable and asserted
    // after the unmount, so that a failed remount does not leave the mount behind.
    const bool readOnly =
        ::mount("tmpfs", (folder / "data").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    Result r = runGame({"--frames", "5"});
    ::umount2((folder / "data").c_str(), MNT_DETACH);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("prefs.sqlite"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(Runner, AScriptThatIsADeviceOrAFifoIsRefusedBeforeTheGameStarts) {
    ASSERT_EQ(::mkfifo((folder / "pipe.script").c_str(), 0644), 0);
    // Reading /dev/zero never ends, and opening a FIFO without a writer blocks, so the kind of
    // file has to be checked before its content is read. A missing check would show as a hang and
    // not as a wrong exit code.
    for (const std::string& script :
         {std::string("/dev/zero"), (folder / "pipe.script").string()}) {
        Result r = runGame({"--script", script});
        EXPECT_EQ(r.exitCode, 2) << script << ": " << r.err;
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(folder / "data")) << "refused before the game started";
    }
}

TEST_F(Runner, ASecondGameOrAWritingStoreCommandIsRefusedWhileAGameRunsOnTheFolder) {
    ASSERT_EQ(store({"prefs", "set", "Dinheiro", "int", "500"}).exitCode, 0);
    {
        BackgroundGame first(folder / "data", folder / "first.log");
        // The child starts at its own pace. Without this wait the commands below could reach the
        // folder first and succeed.
        ASSERT_TRUE(waitUntilLocked(folder / "data"));
        const std::string holder = "(process " + std::to_string(first.pid()) + ")";

        // A second game and a writing command for each of the two stores. They bring their own
        // --data-dir and so go through run directly.
        for (const std::vector<std::string>& refused :
             {std::vector<std::string>{"--headless", "--frames", "1", "--data-dir",
                                       (folder / "data").string()},
              {"prefs", "set", "Dinheiro", "int", "999999", "--data-dir",
               (folder / "data").string()},
              {"save", "delete", "--data-dir", (folder / "data").string()}}) {
            Result r = run(refused);
            EXPECT_EQ(r.exitCode, 4) << refused[0] << ": " << r.err;
            EXPECT_NE(r.err.find("is in use by a running game " + holder), std::string::npos)
                << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        // Reading takes no part in the exclusion, so it must succeed while the same folder refuses
        // writers.
        Result read = store({"prefs", "get", "Dinheiro"});
        EXPECT_EQ(read.exitCode, 0) << "reading beside a running game is safe: " << read.err;

        fs::remove(folder / "data" /
                   "restaurant.lock");  // the lock is the folder's, not the file's
        Result second =
            run({"--headless", "--frames", "1", "--data-dir", (folder / "data").string()});
        EXPECT_EQ(second.exitCode, 4) << second.err;
        // The process number is left out of this check, since it was kept in the file just
        // removed.
        EXPECT_NE(second.err.find("is in use by a running game"), std::string::npos) << second.err;
    }
    // The block's end has killed the first game and waited for it. The system drops a dead
    // process's lock, so this write must succeed at once although the game never released
    // anything.
    EXPECT_EQ(store({"prefs", "set", "Dinheiro", "int", "7"}).exitCode, 0)
        << "the lock ended with the game";
}

}  // namespace
