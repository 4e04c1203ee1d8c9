// The executable as a tool: headless runs, the state dump, store commands and bad input.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

std::string quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("restaurant-runner-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    Result run(const std::vector<std::string>& args) {
        std::string command = quote(RESTAURANT_EXE);
        for (auto& arg : args) command.append(" ").append(quote(arg));
        fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
        int status = std::system((command + " >" + quote(out) + " 2>" + quote(err)).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
    }
    Result runGame(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless", "--data-dir", (folder / "data").string(), "--now",
                                      "2026-12-23 10:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }
    Result store(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back((folder / "data").string());
        return run(args);
    }

    fs::path folder;
};

TEST_F(Runner, AHeadlessRunOnAnEmptyFolderWritesAValidStateDump) {
    Result r = runGame({"--frames", "10", "--seed", "5", "--dump-state", (folder / "dump.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json dump = nlohmann::json::parse(readFile(folder / "dump.json"));
    EXPECT_EQ(dump["frame"], 10);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Restaurant"})) << "the loading scene opened the restaurant";
    EXPECT_EQ(dump["now"], "2026-12-23 10:00:00");
    EXPECT_TRUE(dump["objects"].is_array());
    EXPECT_TRUE(dump["prefs"].is_object());
    EXPECT_TRUE(dump["log"].is_array());
}

TEST_F(Runner, TheSameSeedGivesIdenticalDumps) {
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        fs::remove_all(folder / "data");
        fs::path dump = folder / ("dump" + std::to_string(i) + ".json");
        ASSERT_EQ(runGame({"--seconds", "3", "--seed", "42", "--dump-state", dump.string()}).exitCode, 0);
        dumps[i] = readFile(dump);
    }
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
}

struct BadLine {
    std::vector<std::string> args;
    std::string reason;
};

TEST_F(Runner, ABadCommandLineExitsTwoWithOneLineNamingTheProblem) {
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
        {{"prefs", "set", "k", "int", "12x"}, "not an int"},
        {{"prefs", "set", "k", "double", "1"}, "the type must be int, float or string"},
        {{"prefs", "frobnicate"}, "unknown command"},
        {{"save", "set", "k", "bool", "maybe"}, "a bool is true or false"},
    };
    for (auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", (folder / "data").string()});
        Result r = run(args);
        EXPECT_EQ(r.exitCode, 2) << c.reason;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Runner, PrefsCommandsRoundTripAwkwardKeysAndValues) {
    const std::string key = "it's; \"quoted\" -- Ação";
    const std::string value = "'); DROP TABLE prefs; -- 日本";
    ASSERT_EQ(store({"prefs", "set", key, "string", value}).exitCode, 0);
    ASSERT_EQ(store({"prefs", "set", "Dinheiro", "int", "250"}).exitCode, 0);
    ASSERT_EQ(store({"prefs", "set", "SecsToPressDouble", "float", "1.5"}).exitCode, 0);
    EXPECT_EQ(store({"prefs", "get", key}).out, value + "\n");
    EXPECT_EQ(store({"prefs", "list"}).out,
              "Dinheiro\tint\t250\nSecsToPressDouble\tfloat\t1.5\n" + key + "\tstring\t" + value + "\n");
    ASSERT_EQ(store({"prefs", "delete", key}).exitCode, 0);
    Result missing = store({"prefs", "get", key});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no preference"), std::string::npos);
}

TEST_F(Runner, SaveCommandsKeepTypesAndDeleteTheFile) {
    ASSERT_EQ(store({"save", "set", "DailyStreak", "3"}).exitCode, 0);
    ASSERT_EQ(store({"save", "set", "Note", "string", "olá"}).exitCode, 0);
    EXPECT_EQ(store({"save", "list"}).out, "DailyStreak\tint\t3\nNote\tstring\tolá\n");
    EXPECT_EQ(store({"save", "get", "DailyStreak"}).out, "3\n");
    ASSERT_EQ(store({"save", "delete", "Note"}).exitCode, 0);
    EXPECT_EQ(store({"save", "list"}).out, "DailyStreak\tint\t3\n");
    ASSERT_EQ(store({"save", "delete"}).exitCode, 0);
    EXPECT_FALSE(fs::exists(folder / "data" / "save.json"));
}

TEST_F(Runner, AGameRunSeesValuesSetByTheStoreCommands) {
    ASSERT_EQ(store({"prefs", "set", "Dinheiro", "int", "777"}).exitCode, 0);
    ASSERT_EQ(runGame({"--frames", "2", "--dump-state", (folder / "dump.json").string()}).exitCode, 0);
    nlohmann::json dump = nlohmann::json::parse(readFile(folder / "dump.json"));
    EXPECT_EQ(dump["prefs"]["Dinheiro"], (nlohmann::json{{"type", "int"}, {"value", 777}}));
}

}  // namespace
