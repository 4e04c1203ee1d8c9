// The preference store and the save file accept exactly the same texts, as keys and as values.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/store/JsonSaveFile.h"
#include "engine/store/SqlitePreferences.h"

namespace {

using namespace store_test;
using namespace std::string_literals;

struct Text {
    const char* name;
    // Holds the length as well as the bytes, so the row with a NUL inside keeps all three; the s
    // suffix on its literal stops the text from ending at the NUL.
    std::string bytes;
    bool valid;
};

const Text kTexts[] = {
    {"plain", "Dinheiro", true},
    {"empty", "", true},
    {"two-byte letters", "Ação", true},
    {"three-byte letters", "日本", true},
    {"a four-byte emoji", "\xf0\x9f\x8d\x95", true},
    {"the highest code point", "\xf4\x8f\xbf\xbf", true},
    {"a NUL inside", "a\0b"s, true},
    {"stray bytes", "\xff\xfe", false},
    {"a Latin-1 letter", "caf\xe9", false},
    {"a lone continuation byte", "\x80", false},
    {"a sequence cut short", "\xe6\x97", false},
    {"an overlong slash", "\xc0\xaf", false},
    {"an overlong three-byte form", "\xe0\x80\xaf", false},
    {"a surrogate half", "\xed\xa0\x80", false},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
    {"a five-byte lead", "\xf8\x88\x80\x80\x80", false},
};

TEST(StoresAgree, BothStoresRefuseTheSameBadTextAsValueOrKeyWithAnErrorAndChangeNothing) {
    for (const Text& text : kTexts) {
        SCOPED_TRACE(text.name);
        TestFolder folder;
        RecordingLog recorder;
        engine::SqlitePreferences prefs(folder / "prefs.sqlite", recorder.log);
        engine::JsonSaveFile save(folder / "save.json", recorder.log);

        prefs.setString("value", text.bytes);
        // The suffix keeps the key non-empty for the empty text and apart from "value". It does
        // not mend bad bytes: a sequence cut short is then followed by "-", which is no
        // continuation byte.
        prefs.setInt(text.bytes + "-key", 1);
        prefs.commit();
        save.save("value", text.bytes);
        save.save(text.bytes + "-key", 1);

        EXPECT_EQ(prefs.hasKey("value"), text.valid);
        EXPECT_EQ(prefs.hasKey(text.bytes + "-key"), text.valid);
        EXPECT_EQ(save.keyExists("value"), text.valid);
        EXPECT_EQ(save.keyExists(text.bytes + "-key"), text.valid);
        // Two refused writes in each of two stores give four errors, one per write.
        EXPECT_EQ(recorder.errors().size(), text.valid ? 0u : 4u);

        // A fresh log, so the errors expected above do not count against reopening the file.
        RecordingLog reader;
        // Reads back through a second store on the same file: both keys for a valid text, nothing
        // for a refused one.
        EXPECT_EQ(engine::SqlitePreferences(folder / "prefs.sqlite", reader.log).entries().size(),
                  text.valid ? 2u : 0u);
        EXPECT_TRUE(reader.errors().empty());
    }
}

}  // namespace
