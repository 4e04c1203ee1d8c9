// Checks the game's own language files: the same keys in every language, and a text for every
// key the game's code looks up.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/files/DataFolder.h"
#include "engine/i18n/Localization.h"

namespace engine::i18n {
namespace {

// Loads every game language through Localization, the loader the engine module provides, and
// inspects the resulting tables as plain key and text maps. Each test makes its own Log and hands
// it to loadGameLanguage, which builds a fresh Localization per call, so no table carries over
// from one language to the next. Portuguese serves as the reference set of keys, and the others
// are compared with it in both directions.
const char* const kLanguages[] = {"pt", "en", "es"};

std::set<std::string> keysOf(const TextTable& table) {
    std::set<std::string> keys;
    for (const auto& [key, text] : table) keys.insert(key);
    return keys;
}

// Uses EXPECT because the ASSERT macros need a function returning void. After a failed load the
// caller still gets a table and goes on to report its own failures. The table is returned by
// value, so it outlives the local Localization.
TextTable loadGameLanguage(Log& log, const std::string& code) {
    Localization texts(log);
    EXPECT_TRUE(texts.load(DataFolder(RESTAURANT_DATA_DIR), code)) << code;
    return texts.table();
}

TEST(GameLanguageFiles, LoadWithoutWarningsAndHoldTheSameKeysInEveryLanguage) {
    Log log;
    log.setEchoToStderr(false);
    std::set<std::string> portuguese = keysOf(loadGameLanguage(log, "pt"));
    // Stops here on an empty reference, since three equally empty tables would otherwise pass the
    // comparison.
    ASSERT_FALSE(portuguese.empty());
    for (const char* code : kLanguages) {
        std::set<std::string> keys = keysOf(loadGameLanguage(log, code));
        std::vector<std::string> onlyInPortuguese, onlyHere;
        // set_difference needs both ranges sorted, which std::set guarantees. It runs once each
        // way because one direction finds only lacking keys and the other only extra ones.
        std::set_difference(portuguese.begin(), portuguese.end(), keys.begin(), keys.end(),
                            std::back_inserter(onlyInPortuguese));
        std::set_difference(keys.begin(), keys.end(), portuguese.begin(), portuguese.end(),
                            std::back_inserter(onlyHere));
        EXPECT_TRUE(onlyInPortuguese.empty())
            << code << " lacks " << testing::PrintToString(onlyInPortuguese);
        EXPECT_TRUE(onlyHere.empty()) << code << " has extra " << testing::PrintToString(onlyHere);
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.recent().empty()) << log.recent().front().text;
}

TEST(GameLanguageFiles, HaveATextForEveryKeyTheGameLooksUp) {
    // The list is kept by hand: a key newly looked up by the game is checked only once it is added
    // here.
    std::vector<std::string> gameKeys = {"comprarlavapratoserro",
                                         "comprargarcomerro",
                                         "seeadtobuy",
                                         "explicacaomotoboy",
                                         "segs",
                                         "acumulando",
                                         "cheio",
                                         "explicacaofliperama",
                                         "MaquinaVendas",
                                         "equip",
                                         "equipped"};
    for (int i = 1; i <= 7; ++i) gameKeys.push_back("mission" + std::to_string(i));
    for (int i = 0; i <= 3; ++i) {
        gameKeys.push_back("titlenotification" + std::to_string(i));
        gameKeys.push_back("textnotification" + std::to_string(i));
    }
    Log log;
    log.setEchoToStderr(false);
    for (const char* code : kLanguages) {
        TextTable table = loadGameLanguage(log, code);
        for (const auto& key : gameKeys) {
            auto found = table.find(key);
            // The comparison with end() comes first so that a missing key is reported instead of
            // dereferenced.
            EXPECT_TRUE(found != table.end() && !found->second.empty()) << code << ": " << key;
        }
    }
}

TEST(GameLanguageFiles, HaveNoEmptyTexts) {
    Log log;
    log.setEchoToStderr(false);
    for (const char* code : kLanguages) {
        for (const auto& [key, text] : loadGameLanguage(log, code)) {
            EXPECT_FALSE(text.empty()) << code << ": " << key;
        }
    }
}

}  // namespace
}  // namespace engine::i18n
