// Reading a script file: its bytes as they are, and a clear refusal of what cannot be read.

#include <gtest/gtest.h>
#include <sys/stat.h>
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
    text += std::string(40000, '#');                          // longer than one read
    text += std::string(kMaxScriptBytes - text.size(), '#');  // as long as a script may be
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
    // A FIFO or a device would be read forever (or until memory runs out), a huge file whole.
    ASSERT_EQ(::mkfifo((folder / "pipe.script").c_str(), 0644), 0);
    std::ofstream(folder / "huge.script") << std::string(kMaxScriptBytes + 1, '#');
    const Case cases[] = {
        {folder, "it is a folder, not a regular file"},
        {folder / "missing.script", "it cannot be opened: No such file or directory"},
        {folder / "missing" / "a.script", "it cannot be opened: No such file or directory"},
        {folder / "pipe.script", "it is a FIFO, not a regular file"},
        {"/dev/zero", "it is a character device, not a regular file"},
        {folder / "huge.script", "it is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.path), "cannot read the script " + c.path.string() + ": " + c.reason);
        EXPECT_THROW(readScriptFile(c.path.string()), std::runtime_error) << c.path;
    }
}

}  // namespace
