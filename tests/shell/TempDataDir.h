#pragma once
// A throw-away data folder for tests that load scenes by build index: its own scene list and
// scene files, with the game's real language files beside them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestWorld.h"

namespace testing_support {

class TempDataDir {
  public:
    /// Makes the folder and points the test world's data folder at it.
    explicit TempDataDir(TestWorld& t) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::path(::testing::TempDir()) /
                ("data_" + std::string(test->test_suite_name()) + "_" + test->name());
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path / "scenes");
        std::filesystem::copy(std::filesystem::path(RESTAURANT_DATA_DIR) / "Languages",
                              _path / "Languages");
        t.files = engine::DataFolder(_path);
    }
    ~TempDataDir() { std::filesystem::remove_all(_path); }

    /// Writes scenes/<name>.json.
    void scene(const std::string& name, const std::string& text) {
        std::ofstream(_path / "scenes" / (name + ".json")) << text;
    }
    /// Copies one of the game's scene files.
    void copyGameScene(const std::string& name) {
        std::filesystem::copy_file(
            std::filesystem::path(RESTAURANT_DATA_DIR) / "scenes" / (name + ".json"),
            _path / "scenes" / (name + ".json"));
    }

  private:
    std::filesystem::path _path;
};

}  // namespace testing_support
