/*
 * Pins down the text format of language files by parsing short literals and comparing the whole
 * resulting table. A table of cases feeds one parametrised test, and a separate test covers
 * repeated keys, whose report goes through an optional second argument.
 */
#include <gtest/gtest.h>

#include "engine/i18n/LanguageFile.h"

namespace engine::i18n {
namespace {

// One input with its full table. The name becomes part of the test's name, so it must be unique
// and hold only letters and digits.
struct ParseCase {
    const char* name;
    std::string_view text;
    TextTable expected;
};

class LanguageFileParse : public testing::TestWithParam<ParseCase> {};

TEST_P(LanguageFileParse, GivesExactlyTheEntriesOfTheFormat) {
    EXPECT_EQ(parseLanguageFile(GetParam().text), GetParam().expected);
}

// The inputs are C++ literals, so each backslash of the file is doubled here. In the escape case
// the file holds c:\\new: the first backslash stays, and the second joins the n to become a line
// break, giving c:\, a break, then ew.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFileParse,
    testing::Values(
        ParseCase{"LfLines", "a=1\nb=2\n", {{"a", "1"}, {"b", "2"}}},
        ParseCase{"CrLfLines", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        ParseCase{
            "MixedEndingsAndNoFinalBreak", "a=1\r\nb=2\nc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        ParseCase{"LaterEqualsSignsBelongToTheValue", "sum=1+1=2==\n", {{"sum", "1+1=2=="}}},
        ParseCase{"HashLinesAreCommentsEvenWithEquals", "#a=1\n# b = 2\nc=#3\n", {{"c", "#3"}}},
        ParseCase{"HashAfterTheStartIsPartOfTheKey", " #a=1\n", {{" #a", "1"}}},
        ParseCase{"BlankAndNoEqualsLinesAreIgnored", "\n\r\nplain words\n   \na=1\n", {{"a", "1"}}},
        ParseCase{"EmptyValue", "a=\r\n", {{"a", ""}}},
        ParseCase{"EmptyKey", "=value\n", {{"", "value"}}},
        ParseCase{
            "SpacesAreKeptInKeyAndValue", " my key = a value \r\n", {{" my key ", " a value "}}},
        ParseCase{"BackslashNBecomesALineBreak", "a=one\\ntwo\\n\n", {{"a", "one\ntwo\n"}}},
        ParseCase{
            "OnlyTheBackslashNPairIsAnEscape", "a=c:\\\\new \\t \\\n", {{"a", "c:\\\new \\t \\"}}},
        ParseCase{"KeysAreNotUnescaped", "x\\ny=1\n", {{"x\\ny", "1"}}},
        ParseCase{"UnicodeTextIsKeptByteForByte", "botão=Olá, café!\n", {{"botão", "Olá, café!"}}},
        ParseCase{"EmptyFile", "", {}}),
    [](const testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

// Each ignored repeat is reported, not each key once: three lines for a give two entries.
TEST(LanguageFile, KeepsTheFirstTextOfARepeatedKeyAndReportsTheKey) {
    std::vector<std::string> duplicates;
    TextTable table = parseLanguageFile("a=first\nb=1\na=second\na=third\n", &duplicates);
    EXPECT_EQ(table.at("a"), "first");
    EXPECT_EQ(duplicates, (std::vector<std::string>{"a", "a"}));
}

}  // namespace
}  // namespace engine::i18n
