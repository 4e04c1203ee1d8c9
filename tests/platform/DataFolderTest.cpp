// The desktop's file service: whole files by plain relative name, and clear refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/files/DataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a private folder tree on disk and reads from it through DataFolder. SetUp builds
// the tree from nothing and leaves a file beside the data folder, so names that climb out have
// something real to reach. _root is the data folder itself, one level below the private folder,
// and both SetUp and TearDown delete that parent with everything in it. The tests check the bytes
// read, the wording of errors, and which names are refused.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest runs the tests at once: each has its own folder.
        _root = fs::path(::testing::TempDir()) /
                ("data_folder_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) /
                "data";
        // Clears what an interrupted earlier run may have left.
        fs::remove_all(_root.parent_path());
        fs::create_directories(_root / "scenes" / "restaurant");
        std::ofstream(_root.parent_path() / "secret.txt") << "outside the data";
    }
    void TearDown() override { fs::remove_all(_root.parent_path()); }

    fs::path _root;
};

TEST_F(DataFolderTest, ReadsAWholeFileByItsRelativeName) {
    std::string bytes(300000, '\0');
    // Multiplying by 7 runs through all 256 byte values, zeros and line ends included, so text
    // handling or stopping at a zero would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // read.
    std::ofstream(_root / "scenes" / "restaurant" / "dining.json", std::ios::binary) << bytes;
    std::ofstream(_root / "empty.txt");
    std::string error;
    EXPECT_EQ(DataFolder(_root).read("scenes/restaurant/dining.json", error), bytes);
    EXPECT_EQ(DataFolder(_root).read("empty.txt", error), "");
}

TEST_F(DataFolderTest, NamesTheFileAndTheCauseWhenItCannotRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"scenes/Absent.json", "No such file"},
        {"scenes/restaurant", "is a folder"},
        {"scenes/Pipe.json", "is a FIFO"},  // read, it would wait for a writer forever
    };
    ASSERT_EQ(::mkfifo((_root / "scenes" / "Pipe.json").c_str(), 0644), 0);
    for (const auto& [name, cause] : cases) {
        std::string error;
        EXPECT_FALSE(DataFolder(_root).read(name, error)) << name;
        EXPECT_NE(error.find((_root / name).string()), std::string::npos) << error;
        EXPECT_NE(error.find(cause), std::string::npos) << error;
    }
}

TEST_F(DataFolderTest, RefusesNamesThatCouldReachOutsideTheData) {
    const std::string outside = (_root.parent_path() / "secret.txt").string();
    for (const std::string& name :
         {std::string("../secret.txt"), std::string("scenes/../../secret.txt"), outside,
          std::string("scenes//x.json"), std::string("./scenes"), std::string("scenes\\x"),
          std::string("a\0b", 3), std::string()}) {
        EXPECT_FALSE(isPlainDataName(name)) << name;
        std::string error;
        EXPECT_FALSE(DataFolder(_root).read(name, error)) << name;
        // Checking the cause matters, since some of these names would also fail simply because no
        // such file exists.
        EXPECT_NE(error.find("not a plain relative name"), std::string::npos) << error;
    }
    for (const char* name :
         {"scenes/Restaurant.json", "a", "fonts/DejaVuSans-Bold.atlas.png", "x..y/z"})
        EXPECT_TRUE(isPlainDataName(name)) << name;
}

}  // namespace
}  // namespace engine
