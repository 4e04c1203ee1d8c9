/*
 * Exercises the preferences store on healthy files: exact values, fallbacks, overwriting,
 * deleting, ordering and the moment a write reaches the disk. The fixture gives each test a new
 * folder and a log recorder, and its open() builds another store over the same file each time.
 * Many tests therefore write in an inner block, let the store close, and open it again, so that
 * the answers come from the file and not from the first store's memory. Changes are visible at
 * once in the store that made them, but another store sees them only if it is opened after a
 * commit or a close.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "StoreTestSupport.h"
#include "engine/store/SqlitePreferences.h"

namespace {

using engine::PrefValue;
using engine::SqlitePreferences;
using namespace store_test;
using namespace std::string_literals;

// Compares floats by their bits, so NaN matches NaN and -0.0 differs from 0.0.
bool sameBits(const PrefValue& a, const PrefValue& b) {
    // Must come first: std::get below throws when b holds another type than a. It also keeps int 3
    // and float 3.0f apart.
    if (a.index() != b.index()) return false;
    if (const float* real = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*real) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// GoogleTest builds a new fixture object for every test, so no test sees another's file or log
// lines. Stores held by a test body are closed before these members are destroyed.
class SqlitePreferencesTest : public ::testing::Test {
  protected:
    // The caller owns the store, and dropping the pointer closes it and commits its queue. Calling
    // this while an earlier store is alive gives two stores on one file.
    std::unique_ptr<SqlitePreferences> open() {
        return std::make_unique<SqlitePreferences>(folder / "prefs.sqlite", recorder.log);
    }

    TestFolder folder;
    RecordingLog recorder;
};

TEST_F(SqlitePreferencesTest, KeepsEveryTypeAndItsExactValueAcrossReopening) {
    // Chosen where a conversion could go unnoticed: 3.0f must not return as an int, nor \"42\" as
    // a number. SQLite turns a bound NaN into NULL, so NaN needs care of its own. The s suffix
    // keeps all three characters of \"a\0b\", where a plain C string would end after the first.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"Dinheiro", 100},
        {"intMin", INT_MIN},
        {"intMax", INT_MAX},
        {"timer", 12.75f},
        {"tenth", 0.1f},
        {"negativeZero", -0.0f},
        {"wholeFloat", 3.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minusInfinity", -std::numeric_limits<float>::infinity()},
        {"notANumber", std::numeric_limits<float>::quiet_NaN()},
        {"_language", "Portuguese"s},
        {"empty", ""s},
        {"digits", "42"s},
        {"withNul", "a\0b"s},
    };
    {
        auto prefs = open();
        for (const auto& [key, value] : cases) {
            // A variant holds one type at a time, so just one of these three tests matches and
            // each value goes through the setter for its own type.
            if (const int* number = std::get_if<int>(&value)) prefs->setInt(key, *number);
            if (const float* real = std::get_if<float>(&value)) prefs->setFloat(key, *real);
            if (const auto* text = std::get_if<std::string>(&value)) prefs->setString(key, *text);
        }
        prefs->commit();
    }
    auto prefs = open();
    for (const auto& [key, value] : cases) {
        std::optional<PrefValue> stored = prefs->get(key);
        ASSERT_TRUE(stored) << key;
        EXPECT_TRUE(sameBits(*stored, value))
            << key << " came back as " << engine::prefTypeName(*stored);
    }
    // An equal count shows that the file holds no keys beyond those written.
    EXPECT_EQ(prefs->entries().size(), cases.size());
    EXPECT_TRUE(recorder.errors().empty());
}

TEST_F(SqlitePreferencesTest, GettersGiveTheFallbackForMissingKeysAndOtherTypes) {
    auto prefs = open();
    prefs->setInt("count", 5);
    prefs->setFloat("speed", 1.5f);
    prefs->setString("name", "Ana");

    EXPECT_EQ(prefs->getInt("count"), 5);
    EXPECT_EQ(prefs->getInt("missing"), 0);
    // A stored value of another type is treated like a missing one and is not converted: the float
    // 1.5 read as an int gives the fallback -1, not 1.
    EXPECT_EQ(prefs->getInt("speed", -1), -1);
    EXPECT_EQ(prefs->getInt("name", -1), -1);
    EXPECT_EQ(prefs->getFloat("speed"), 1.5f);
    EXPECT_EQ(prefs->getFloat("missing"), 0.0f);
    EXPECT_EQ(prefs->getFloat("count", 9.0f), 9.0f);
    EXPECT_EQ(prefs->getString("name"), "Ana");
    EXPECT_EQ(prefs->getString("missing"), "");
    EXPECT_EQ(prefs->getString("count", "none"), "none");
    EXPECT_FALSE(prefs->get("missing"));
}

TEST_F(SqlitePreferencesTest, OverwritingAKeyWithAnotherTypeReplacesTheType) {
    {
        auto prefs = open();
        prefs->setInt("SecsToPressDouble", 30);
        prefs->commit();
        prefs->setFloat("SecsToPressDouble", 29.5f);
        prefs->commit();
        prefs->setString("SecsToPressDouble", "soon");
        // The text is queued but not yet committed, and already hides the committed 29.5f from the
        // float getter.
        EXPECT_EQ(prefs->getFloat("SecsToPressDouble", -1.0f), -1.0f);
        prefs->commit();
    }
    auto prefs = open();
    EXPECT_EQ(prefs->get("SecsToPressDouble"), PrefValue("soon"s));
    EXPECT_EQ(prefs->getInt("SecsToPressDouble", -1), -1);
}

TEST_F(SqlitePreferencesTest, StoresAValueThatOnlyComparesEqualToTheOldOne) {
    {
        auto prefs = open();
        prefs->setFloat("timer", 0.0f);
        prefs->commit();
        // 0.0f == -0.0f is true, so a store that skipped unchanged values by comparing with ==
        // would drop this write.
        prefs->setFloat("timer", -0.0f);
        prefs->commit();
    }
    // The fallback 1.0f has no sign bit, so a missing key fails the check as well.
    EXPECT_TRUE(std::signbit(open()->getFloat("timer", 1.0f)));
}

TEST_F(SqlitePreferencesTest, WritesAreVisibleAtOnceAndReachTheFileOnCommit) {
    auto prefs = open();
    prefs->setInt("arrow0", 1);
    EXPECT_TRUE(prefs->hasKey("arrow0"));
    EXPECT_EQ(prefs->getInt("arrow0"), 1);

    // Opened before the commit, so it finds the file without the key. A further store is opened
    // after the commit to see the change.
    SqlitePreferences before(folder / "prefs.sqlite", recorder.log);
    EXPECT_FALSE(before.hasKey("arrow0"));
    prefs->commit();
    SqlitePreferences after(folder / "prefs.sqlite", recorder.log);
    EXPECT_EQ(after.getInt("arrow0"), 1);
}

TEST_F(SqlitePreferencesTest, CommitsWhatIsQueuedWhenClosed) {
    // The temporary pointer dies at the end of this statement, which closes the store without any
    // call to commit(). The next line opens a new one.
    open()->setInt("Joystick", 1);
    EXPECT_EQ(open()->getInt("Joystick"), 1);
}

TEST_F(SqlitePreferencesTest, DeletesOneKeyAndKeepsTheOthers) {
    {
        auto prefs = open();
        prefs->setInt("Waiter1", 1);
        prefs->setInt("Waiter2", 1);
        prefs->commit();
        // Waiter1 is already in the file, so its deletion has to be written by the commit below;
        // deleting a key that was not set must do no harm.
        prefs->deleteKey("Waiter1");
        prefs->deleteKey("neverSet");
        // Set and deleted within one frame: it must not reach the file.
        prefs->setString("Dishes1", "brief");
        prefs->deleteKey("Dishes1");
        EXPECT_FALSE(prefs->hasKey("Waiter1"));
        prefs->commit();
    }
    auto prefs = open();
    EXPECT_FALSE(prefs->hasKey("Waiter1"));
    EXPECT_FALSE(prefs->hasKey("Dishes1"));
    EXPECT_EQ(prefs->getInt("Waiter2"), 1);
}

TEST_F(SqlitePreferencesTest, DeleteAllRemovesEveryKeyAndKeepsSetsMadeAfterIt) {
    {
        auto prefs = open();
        prefs->setInt("Dinheiro", 500);
        prefs->setInt("arrow0", 1);
        prefs->commit();
        prefs->setInt("arrow1", 1);  // queued before the wipe: gone with it
        prefs->deleteAll();
        // Order matters: the wipe takes the committed 500 and the queued arrow1, while this later
        // set survives it. One entry with the value 100 remains.
        prefs->setInt("Dinheiro", 100);
        EXPECT_EQ(prefs->entries().size(), 1u);
        prefs->commit();
    }
    auto prefs = open();
    const std::vector<engine::PrefEntry> entries = prefs->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "Dinheiro");
    EXPECT_EQ(entries[0].value, PrefValue(100));
}

TEST_F(SqlitePreferencesTest, ListsEntriesSortedByKey) {
    auto prefs = open();
    // Set out of order on purpose. Keys sort by byte value, so capitals come before small letters:
    // HasSkin7 stands ahead of arrow0.
    for (const char* key : {"timer", "Dinheiro", "arrow1", "arrow0", "HasSkin7"})
        prefs->setInt(key, 1);
    std::vector<std::string> keys;
    for (const auto& entry : prefs->entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Dinheiro", "HasSkin7", "arrow0", "arrow1", "timer"}));
}

TEST_F(SqlitePreferencesTest, KeysAndTextWithQuotesSqlAndNonAsciiRoundTripUnchanged) {
    // Each text serves as key and as value, the empty one included. A second key with n in front
    // holds its index, so the 10 texts make 20 entries.
    const std::vector<std::string> texts = {
        "it's", "say \"hi\"", "a;b;c",   "'); DROP TABLE prefs; --", "%_*?\\",
        "Ação", "日本",       "emoji 🍣", "line\nbreak\ttab",         "",
    };
    {
        auto prefs = open();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            prefs->setString(texts[i], texts[i]);
            prefs->setInt("n" + texts[i], static_cast<int>(i));
        }
        prefs->commit();
    }
    auto prefs = open();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The fallback is a text outside the list. With the default empty string, a lost entry for
        // the empty text would look like a correct one.
        EXPECT_EQ(prefs->getString(texts[i], "<missing>"), texts[i]);
        EXPECT_EQ(prefs->getInt("n" + texts[i], -1), static_cast<int>(i)) << texts[i];
    }
    EXPECT_EQ(prefs->entries().size(), 2 * texts.size());
}

TEST(PrefTypeName, NamesEachType) {
    // The three values look alike, so the name can only come from the type the variant holds.
    EXPECT_EQ(engine::prefTypeName(PrefValue(1)), "int");
    EXPECT_EQ(engine::prefTypeName(PrefValue(1.0f)), "float");
    EXPECT_EQ(engine::prefTypeName(PrefValue("1"s)), "string");
}

}  // namespace
