/*
 * Checks that typed values saved under string keys come back from a JSON file with the same type
 * and value, and what happens when that file cannot be read or written. Most tests save through
 * one JsonSaveFile and load through a new one on the same path, so the answer comes from disk and
 * not from memory. Unreadable content is moved aside with one logged error and the store starts
 * empty, while a failed write keeps its values in memory until a retry succeeds. A recording log
 * lets the tests count errors as well as values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"
#include "engine/store/JsonSaveFile.h"

namespace {

using engine::JsonSaveFile;
using engine::SaveValue;
using namespace store_test;
using namespace std::string_literals;

// Compares floats by their bits, so NaN matches NaN and -0.0 differs from 0.0.
bool sameBits(const SaveValue& a, const SaveValue& b) {
    // The types must match before std::get<float>(b) below, which throws if b holds something
    // else. It also tells the int 1 from the bool true.
    if (a.index() != b.index()) return false;
    // With ==, NaN would differ from itself and -0.0f, whose only set bit is the sign, would equal
    // 0.0f.
    if (const float* real = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*real) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

class JsonSaveFileTest : public ::testing::Test {
  protected:
    fs::path file() const { return folder / "save.json"; }
    // Each call builds a new object that reads the file again, so nothing carries over from an
    // earlier one except through the disk.
    std::unique_ptr<JsonSaveFile> open() {
        return std::make_unique<JsonSaveFile>(file(), recorder.log);
    }

    TestFolder folder;
    RecordingLog recorder;
};

TEST_F(JsonSaveFileTest, KeepsEveryTypeAndItsExactValueAcrossReopening) {
    // Chosen where JSON or C++ could lose something: 2.0f could return as an int, the text "NaN"
    // as a float, and infinities and NaN have no JSON number. The s suffix keeps all three bytes
    // of "a\0b", which a plain literal would cut at the NUL.
    const std::vector<std::pair<std::string, SaveValue>> cases = {
        {"DailyStreak", 1},
        {"intMin", INT_MIN},
        {"intMax", INT_MAX},
        {"wholeFloat", 2.0f},
        {"tenth", 0.1f},
        {"negativeZero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", -std::numeric_limits<float>::max()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minusInfinity", -std::numeric_limits<float>::infinity()},
        {"notANumber", std::numeric_limits<float>::quiet_NaN()},
        {"yes", true},
        {"no", false},
        {"name", "Ana"s},
        {"empty", ""s},
        {"looksLikeNaN", "NaN"s},
        {"withNul", "a\0b"s},
    };
    // Each value is saved through its own object, so every save must also carry over the entries
    // already in the file. The size check at the end would show a lost one.
    for (const auto& [key, value] : cases) open()->save(key, value);

    auto save = open();
    for (const auto& [key, value] : cases) {
        std::optional<SaveValue> loaded = save->load(key);
        ASSERT_TRUE(loaded) << key;
        EXPECT_TRUE(sameBits(*loaded, value)) << key << " came back as variant " << loaded->index();
    }
    EXPECT_EQ(save->entries().size(), cases.size());
    EXPECT_TRUE(recorder.errors().empty());
}

TEST_F(JsonSaveFileTest, WritesValidJsonWithTypedEntriesAndLeavesNoTemporaryFile) {
    auto save = open();
    save->save("DailyStreak", 3);
    save->save("Volume", 0.5f);
    save->save("NextRewardDay", 12);
    save->remove("Volume");

    // The store is still open here, so each change must reach the file at once and not when the
    // object is destroyed. Comparing parsed JSON leaves key order and spacing free.
    const auto json = nlohmann::json::parse(readBytes(file()));
    EXPECT_EQ(json, nlohmann::json::parse(
                        R"({"DailyStreak": {"int": 3}, "NextRewardDay": {"int": 12}})"));
    // The prefix would also match a leftover such as save.json.tmp.
    EXPECT_EQ(folder.namesStartingWith("save.json"), std::vector<std::string>{"save.json"});
}

TEST_F(JsonSaveFileTest, SavingAKeyReplacesItsValueAndType) {
    open()->save("DailyStreak", 1);
    open()->save("DailyStreak", 2.5f);
    // An empty optional is unequal to any value, so this fails for a missing key as well as for a
    // wrong type.
    EXPECT_EQ(open()->load("DailyStreak"), SaveValue(2.5f));
    open()->save("DailyStreak", 7);
    EXPECT_EQ(open()->load("DailyStreak"), SaveValue(7));
}

TEST_F(JsonSaveFileTest, LoadOfANeverSavedKeyGivesNothingAndCreatesNoFile) {
    auto save = open();
    EXPECT_FALSE(save->load("NextRewardYear"));
    EXPECT_FALSE(save->keyExists("NextRewardYear"));
    EXPECT_FALSE(save->fileExists());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(JsonSaveFileTest, RemoveDropsOneKeyAndIgnoresMissingOnes) {
    auto save = open();
    save->save("DailyStreak", 4);
    save->save("NextRewardDay", 9);
    save->remove("DailyStreak");
    // Removing a key that was never saved must leave the other entries alone.
    save->remove("neverSaved");
    auto reopened = open();
    EXPECT_FALSE(reopened->keyExists("DailyStreak"));
    EXPECT_EQ(reopened->load("NextRewardDay"), SaveValue(9));
}

TEST_F(JsonSaveFileTest, DeleteFileRemovesTheFileAndEveryValue) {
    auto save = open();
    save->save("DailyStreak", 4);
    EXPECT_TRUE(save->fileExists());
    save->deleteFile();
    EXPECT_FALSE(save->fileExists());
    EXPECT_FALSE(save->keyExists("DailyStreak"));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // The values must be gone for a later start too, not just for this object.
    EXPECT_TRUE(open()->entries().empty());
}

TEST_F(JsonSaveFileTest, DeleteFileWithoutAFileDoesNothing) {
    open()->deleteFile();
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // This looks at lines of every level, so not even an informational message is allowed.
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(JsonSaveFileTest, KeysAndTextWithQuotesSqlAndNonAsciiRoundTripUnchanged) {
    // Each text is used both as key and as value, including the empty one. The text {"int": 1}
    // looks like the file's own typed entry and must still come back as text.
    const std::vector<std::string> texts = {
        "it's",        "say \"hi\"",       "a;b;c", "'); DROP TABLE x; --",
        "back\\slash", "{\"int\": 1}",     "Ação",  "日本",
        "🍣",           "line\nbreak\ttab", "",
    };
    {
        auto save = open();
        for (const auto& text : texts) save->save(text, text);
    }
    auto save = open();
    for (const auto& text : texts) EXPECT_EQ(save->load(text), SaveValue(text)) << text;
    EXPECT_EQ(save->entries().size(), texts.size());
}

TEST_F(JsonSaveFileTest, RefusesTextThatIsNotUtf8AndChangesNothing) {
    auto save = open();
    save->save("DailyStreak", 2);
    const std::string before = readBytes(file());

    // The byte E9 opens a three-byte sequence in UTF-8, but the text ends there. It is tried once
    // as a value and once as a key, which makes the two errors.
    save->save("name", "caf\xe9"s);
    save->save("caf\xe9"s, 1);
    EXPECT_EQ(recorder.errors().size(), 2u);
    EXPECT_FALSE(save->keyExists("name"));
    EXPECT_EQ(save->entries().size(), 1u);
    EXPECT_EQ(readBytes(file()), before);
}

TEST_F(JsonSaveFileTest, KeepsValuesInMemoryWhenTheFileCannotBeWritten) {
    // A regular file in place of the parent folder makes the write fail for root as well, which a
    // permission bit would not.
    writeBytes(folder / "data", "a file where the data folder should be");
    JsonSaveFile save(folder / "data" / "save.json", recorder.log);
    save.save("DailyStreak", 5);
    EXPECT_EQ(save.load("DailyStreak"), SaveValue(5));
    // Opening and saving together log a single error, and the message must name the file.
    ASSERT_EQ(recorder.errors().size(), 1u);
    EXPECT_NE(recorder.errors()[0].find("data/save.json"), std::string::npos)
        << recorder.errors()[0];
}

struct UnreadableSave {
    const char* name;
    const char* bytes;
};

// Each entry breaks one rule of the format. The numbers lie just past the range: 2147483648 is
// INT_MAX + 1, and 1e39 is above the largest float, about 3.4e38.
const UnreadableSave kUnreadableSaves[] = {
    {"not JSON", "DailyStreak=1"},
    {"cut short", R"({"DailyStreak": {"int": 1)"},
    {"empty", ""},
    {"an array", R"([{"int": 1}])"},
    {"an untyped value", R"({"DailyStreak": 1})"},
    {"two types in one entry", R"({"DailyStreak": {"int": 1, "float": 1.0}})"},
    {"an unknown type", R"({"DailyStreak": {"long": 1}})"},
    {"an int with a fraction", R"({"DailyStreak": {"int": 1.5}})"},
    {"an int beyond 32 bits", R"({"DailyStreak": {"int": 2147483648}})"},
    {"a float beyond float range", R"({"Volume": {"float": 1e39}})"},
    {"a float that is a word", R"({"Volume": {"float": "loud"}})"},
    {"a bool that is a number", R"({"Muted": {"bool": 1}})"},
    {"text that is not UTF-8", "{\"name\": {\"string\": \"caf\xe9\"}}"},
};

TEST(JsonSaveFileUnreadable, KeepsTheFileAsideLogsOneErrorAndCountsAsMissing) {
    for (const auto& unreadable : kUnreadableSaves) {
        SCOPED_TRACE(unreadable.name);
        TestFolder folder;
        const fs::path file = folder / "save.json";
        writeBytes(file, unreadable.bytes);

        RecordingLog recorder;
        JsonSaveFile save(file, recorder.log);
        // The damaged file was moved away while opening, so its name is free and the store is
        // empty.
        EXPECT_FALSE(save.fileExists());
        EXPECT_TRUE(save.entries().empty());

        const std::vector<std::string> aside = folder.namesStartingWith("save.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(folder / aside[0]), unreadable.bytes);
        const std::vector<std::string> errors = recorder.errors();
        ASSERT_EQ(errors.size(), 1u);
        // The space after the path matters: the name of the file kept aside begins with the same
        // path, and without the space it would match on its own.
        EXPECT_NE(errors[0].find(file.string() + " "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find((folder / aside[0]).string()), std::string::npos) << errors[0];

        save.save("DailyStreak", 1);
        // After the damage the store works as a new one, and reading it back adds no second error.
        EXPECT_EQ(JsonSaveFile(file, recorder.log).load("DailyStreak"), SaveValue(1));
        EXPECT_EQ(recorder.errors().size(), 1u);
    }
}

TEST(JsonSaveFileUnreadable, KeepsAFolderInTheWayAsideToo) {
    TestFolder folder;
    fs::create_directory(folder / "save.json");
    RecordingLog recorder;
    JsonSaveFile save(folder / "save.json", recorder.log);
    EXPECT_EQ(recorder.errors().size(), 1u);
    ASSERT_EQ(folder.namesStartingWith("save.json.corrupt-").size(), 1u);
    save.save("DailyStreak", 1);
    // The folder was renamed out of the way, so the save can create a real file under that name.
    EXPECT_TRUE(fs::is_regular_file(folder / "save.json"));
}

}  // namespace

namespace {

// The calendar saves once at start: if that write met a full disk, the retry as the frames go on
// must write it once room is back, not wait for a next save that never comes that day.
TEST(JsonSaveFileRetry, AWriteThatMetAFullDiskIsWrittenByTheRetryOnceThereIsRoom) {
    TestFolder folder;
    SmallDisk disk(folder / "disk", "1m");
    // Mounting needs rights that an ordinary test run may lack, so the test is skipped rather than
    // failed.
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.problem();
    const fs::path file = folder / "disk" / "save.json";
    RecordingLog recorder;
    JsonSaveFile save(file, recorder.log);
    save.save("DailyStreak", 1);
    disk.fill();
    save.save("DailyStreak", 2);
    // The disk is still full, so this is the second failure in a row and must not log another
    // error.
    save.retryFailedWrite();
    EXPECT_EQ(recorder.errors().size(), 1u) << "one line for the streak of failures";
    // A failed write must leave the earlier file whole: it still reads 1 although the store holds
    // 2 in memory.
    EXPECT_EQ(JsonSaveFile(file, recorder.log).load("DailyStreak"), SaveValue(1))
        << "the last good state";

    fs::remove(folder / "disk" / "filler");
    save.retryFailedWrite();
    // Nobody saved 2 again; the retry wrote it from memory.
    EXPECT_EQ(JsonSaveFile(file, recorder.log).load("DailyStreak"), SaveValue(2));
    EXPECT_EQ(recorder.lines.back().level, engine::LogLevel::Info);
    EXPECT_EQ(recorder.errors().size(), 1u);
}

}  // namespace
