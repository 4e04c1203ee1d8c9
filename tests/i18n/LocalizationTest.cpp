/*
 * Exercises Localization on small language files written to a temporary data folder, covering
 * lookup, replacement of the table, refusals and the lines it logs. A test writes files with
 * writeLanguage, loads them by code, then compares the texts and the log, which the fixture shares
 * among all Localization objects of that test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/files/DataFolder.h"
#include "engine/i18n/Localization.h"

namespace engine::i18n {
namespace {

namespace fs = std::filesystem;

class LocalizationFixture : public testing::Test {
  protected:
    void SetUp() override {
        _log.setEchoToStderr(false);
        // Naming the folder after the running test keeps tests from overwriting each other's
        // files.
        _dataDir =
            fs::path(testing::TempDir()) /
            ("i18n_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since TearDown did not run then.
        fs::remove_all(_dataDir);
        fs::create_directories(_dataDir / "Languages");
    }
    void TearDown() override { fs::remove_all(_dataDir); }

    void writeLanguage(const std::string& code, std::string_view text) {
        // Binary mode keeps line endings and raw bytes exactly as given. The stream is a
        // temporary, so the file is closed at the end of the statement, before any load reads it.
        std::ofstream(_dataDir / "Languages" / (code + ".txt"), std::ios::binary) << text;
    }
    // Returns copies, so a result stays as it was when later calls add lines to the log.
    std::vector<LogLine> lines(LogLevel level) const {
        std::vector<LogLine> found;
        for (const auto& line : _log.recent()) {
            if (line.level == level) found.push_back(line);
        }
        return found;
    }

    Log _log;
    fs::path _dataDir;
};

TEST_F(LocalizationFixture, LooksUpTheTextsOfTheLoadedLanguage) {
    // The doubled backslash puts two characters, a backslash and an n, in the file; lookup must
    // give a real line break. The carriage return at the line's end must not become part of the
    // text.
    writeLanguage("pt", "mission1=Pegue a comida\\nno balcão\r\n");
    Localization texts(_log);
    ASSERT_TRUE(texts.load(DataFolder(_dataDir), "pt"));
    EXPECT_EQ(texts.text("mission1"), "Pegue a comida\nno balcão");
    EXPECT_EQ(texts.languageCode(), "pt");
    EXPECT_TRUE(_log.recent().empty());
}

TEST_F(LocalizationFixture, AMissingKeyLogsTheExactErrorLineAndGivesNoText) {
    writeLanguage("en", "equip=Equip\n");
    Localization texts(_log);
    texts.load(DataFolder(_dataDir), "en");
    EXPECT_EQ(texts.text("equipped"), "");
    auto errors = lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "There is no key with name: [equipped] in your text files");
}

TEST_F(LocalizationFixture, LoadingAnotherLanguageReplacesTheWholeTable) {
    writeLanguage("pt", "equip=Equipar\nsegs=s\n");
    writeLanguage("en", "equip=Equip\n");
    Localization texts(_log);
    texts.load(DataFolder(_dataDir), "pt");
    texts.load(DataFolder(_dataDir), "en");
    EXPECT_EQ(texts.text("equip"), "Equip");
    EXPECT_FALSE(texts.has("segs"));
}

TEST_F(LocalizationFixture, BadCodesOrMissingFilesLeaveTheTableEmptyWithOneErrorEach) {
    writeLanguage("pt", "equip=Equipar\n");
    // An unknown code, an empty one, one holding a path and one with the extension. Simply joined
    // to the folder, "../Languages/pt" would reach the existing pt.txt, so the code itself has to
    // be refused.
    for (std::string_view code : {"xx", "", "../Languages/pt", "pt.txt"}) {
        Localization texts(_log);
        // Fills the table first, so that finding it empty afterwards shows the failed load cleared
        // it.
        texts.load(DataFolder(_dataDir), "pt");
        // The log is shared by all four rounds, so only the increase of one counts.
        std::size_t errorsBefore = lines(LogLevel::Error).size();
        EXPECT_FALSE(texts.load(DataFolder(_dataDir), code)) << code;
        EXPECT_TRUE(texts.table().empty()) << code;
        EXPECT_EQ(lines(LogLevel::Error).size(), errorsBefore + 1) << code;
    }
}

TEST_F(LocalizationFixture, AFileLargerThanALanguageCanBeIsRefusedWithItsSize) {
    std::string text = "equip=Equipar\n";
    // The first line has 14 bytes, so the padding brings this file to exactly the limit, which is
    // still accepted. The English file below is 14 bytes over it.
    writeLanguage("pt", text + std::string(kMaxLanguageFileBytes - text.size(), '#'));
    writeLanguage("en", text + std::string(kMaxLanguageFileBytes, '#'));
    Localization texts(_log);
    EXPECT_TRUE(texts.load(DataFolder(_dataDir), "pt"));
    EXPECT_FALSE(texts.load(DataFolder(_dataDir), "en"));
    EXPECT_TRUE(texts.table().empty());
    ASSERT_EQ(lines(LogLevel::Error).size(), 1u);
    EXPECT_NE(lines(LogLevel::Error)[0].text.find("Languages/en.txt is larger than 1 MiB"),
              std::string::npos)
        << lines(LogLevel::Error)[0].text;
}

TEST_F(LocalizationFixture, SkipsAByteOrderMarkAndWarnsAboutRepeatedKeys) {
    // The mark is a separate literal because a hex escape takes in every hex digit that follows:
    // joined up, the "e" of "equip" would become part of the last byte. The second line repeats
    // the key, and the first text must win.
    writeLanguage("es",
                  "\xEF\xBB\xBF"
                  "equip=Equipar\nequip=Otra\n");
    Localization texts(_log);
    ASSERT_TRUE(texts.load(DataFolder(_dataDir), "es"));
    EXPECT_EQ(texts.text("equip"), "Equipar");
    auto warnings = lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find("[equip]"), std::string::npos);
}

}  // namespace
}  // namespace engine::i18n
