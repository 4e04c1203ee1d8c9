// Reading a script file: its bytes as they are, and a clear refusal of what cannot be read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Drivers.h"
#include "app/script/ScriptFile.h"

namespace fs = std::filesystem;

namespace {

struct ScriptFile : ::testing::Test {
    void SetUp() override {
        folder = fs::temp_directory_path() / ("script-file-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    /// What the runner's option parsing makes of --script path: the driver, or the refusal.
    std::string refusal(const fs::path& path) {
        RunOptions options;
        options.headless = true;
        options.script = path.string();
        try {
            makeDriver(options);
        } catch (const UsageError& e) {
            return e.message;
        }
        return "";
    }

    fs::path folder;
};

TEST_F(ScriptFile, ReadsTheWholeFileAsItIs) {
    std::string text = "wait 1\r\n# ol\xc3\xa1 \xff\n";
    text += std::string(40000, '#');  // longer than one read
    std::ofstream(folder / "a.script", std::ios::binary) << text;
    EXPECT_EQ(readScriptFile((folder / "a.script").string()), text);
    std::ofstream(folder / "empty.script");
    EXPECT_EQ(readScriptFile((folder / "empty.script").string()), "");
}

TEST_F(ScriptFile, WhatCannotBeReadIsRefusedWithTheReason) {
    struct Case {
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {folder, "Is a directory"},
        {folder / "missing.script", "No such file or directory"},
        {folder / "missing" / "a.script", "No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.path), "cannot read the script " + c.path.string() + ": " + c.reason);
        EXPECT_THROW(readScriptFile(c.path.string()), std::runtime_error) << c.path;
    }
}

}  // namespace
