// The game finds its data from where it stands, never from where it was built: each case lays a
// copy of the executable out in a fresh folder and runs it there.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Layout {
    const char* name;
    const char* exe;       // where the copy of the game stands, under the case's folder
    const char* data;      // where the data is linked, or null for none
    const char* variable;  // RESTAURANT_DATA, under the case's folder; null leaves it unset
    bool runs;
};

const Layout kLayouts[] = {
    {"Installed", "usr/games/restaurant", "usr/share/restaurant/data", nullptr, true},
    {"BesideTheExecutable", "game/restaurant", "game/data", nullptr, true},
    {"NamedByTheVariable", "game/restaurant", "elsewhere/data", "elsewhere/data", true},
    {"NowhereToBeFound", "game/restaurant", nullptr, nullptr, false},
    {"VariableNamingAFolderWithoutScenes", "game/restaurant", "game/data", "game", false},
};

class DataFolder : public ::testing::TestWithParam<Layout> {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("restaurant-data-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_P(DataFolder, IsFoundBesideTheGameOrThroughTheVariableElseTheRunStopsNamingThePlaces) {
    const Layout& layout = GetParam();
    const fs::path exe = folder / layout.exe;
    fs::create_directories(exe.parent_path());
    fs::copy_file(RESTAURANT_EXE, exe);
    if (layout.data) {
        fs::create_directories((folder / layout.data).parent_path());
        fs::create_directory_symlink(RESTAURANT_DATA_DIR, folder / layout.data);
    }
    const std::string named = layout.variable ? (folder / layout.variable).string() : "";
    const std::string variable = layout.variable ? "RESTAURANT_DATA=" + named : "";
    const fs::path err = folder / "stderr.txt";
    const std::string command = "env -u RESTAURANT_DATA " + variable + " " + exe.string() +
                                " --headless --frames 3 --data-dir " +
                                (folder / "player").string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    std::stringstream read;
    read << std::ifstream(err).rdbuf();
    const std::string message = read.str();

    if (layout.runs) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << message;
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(message.find("RESTAURANT_DATA"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFolder, ::testing::ValuesIn(kLayouts),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
