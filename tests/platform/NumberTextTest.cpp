// The portable number text reads and writes as the standard's from_chars and to_chars do (the
// reference where the standard library has them for floating point: libc++ 14, an Android
// toolchain's library, has no floating-point from_chars, the reason numbers:: exists).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/NumberText.h"

namespace {

#if defined(__cpp_lib_to_chars)
// Runs the same text or value through numbers:: and through the standard library and expects the
// same outcome. Reading compares the error, the place where parsing stopped and the value; writing
// compares the finished strings. Both outputs start at -7, a value that shows when a failed read
// has wrongly been counted as a success.
template <class T>
void expectReadsAsStandard(const std::string& text) {
    T ours = -7, theirs = -7;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ourEnd, ourError] = numbers::fromChars(first, last, ours);
    const auto [theirEnd, theirError] = std::from_chars(first, last, theirs);
    EXPECT_EQ(ourError, theirError) << '"' << text << '"';
    if (theirError == std::errc::invalid_argument) return;  // ptr is first on both, nothing written
    EXPECT_EQ(ourEnd - first, theirEnd - first) << '"' << text << '"';
    if (theirError == std::errc()) {
        if (std::isnan(theirs))
            EXPECT_TRUE(std::isnan(ours)) << text;
        else
            EXPECT_EQ(ours, theirs) << '"' << text << '"';
    }
}

TEST(NumberText, ReadsFloatingPointAsFromChars) {
    // Some texts split the two types: 16777217 is 2^24 + 1, which float cannot hold but double
    // can, and 3.5e38 overflows only float. Others stop early, as "0x10" does after the 0 and "1e"
    // after the 1.
    for (
        const char* text :
        {"0",    "-0",        "1.5",      "-2.25",    "3e2",          "1E-3",   ".5",
         "5.",   "1234.5678", "0.1",      "1e400",    "-1e400",       "1e-400", "inf",
         "-INF", "nan",       "infinity", "12abc",    "1.5 ",         "0x10",   "-0x1p3",
         "",     "-",         "+1",       " 1",       "\t2",          ".",      "e5",
         "1e",   "1e+",       "--1",      "16777217", "3.4028235e38", "3.5e38", "1.17549435e-38"}) {
        expectReadsAsStandard<float>(text);
        expectReadsAsStandard<double>(text);
    }
}
#endif

TEST(NumberText, ReadsIntegersWithTheStandard) {
    // "+3" is rejected because from_chars takes no plus sign, and 2147483648 is one too many for a
    // 32-bit int. Both leave the -7 in place, so the values can be compared without looking at the
    // error.
    for (const char* text : {"0", "-12", "+3", "2147483648", "12.5", "abc"}) {
        int ours = -7, theirs = -7;
        const std::string s = text;
        const auto [ourEnd, ourError] = numbers::fromChars(s.data(), s.data() + s.size(), ours);
        const auto [theirEnd, theirError] = std::from_chars(s.data(), s.data() + s.size(), theirs);
        EXPECT_EQ(ourError, theirError) << text;
        EXPECT_EQ(ourEnd, theirEnd) << text;
        EXPECT_EQ(ours, theirs) << text;
    }
}

template <class T>
std::string standardShortest(T value) {
    char buffer[128];
    // to_chars writes no terminating zero, so the string is cut at the pointer it returns.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

TEST(NumberText, WritesTheShortestTextAsToChars) {
    // Comparing text instead of numbers keeps -0.0 apart from 0.0, which compare equal as values.
    const double doubles[] = {0.0,        -0.0,
                              1.0,        0.1,
                              -2.5,       100.0,
                              1e20,       1e21,
                              1e-5,       0.0001,
                              123456.789, 1.0 / 3.0,
                              5e-324,     std::numeric_limits<double>::max(),
                              1e15,       1234567890123.0};
    for (double value : doubles)
        EXPECT_EQ(numbers::shortestText(value), standardShortest(value)) << value;
    // Floats are tested in their own type: 0.1f is "0.1" as a float, but widened to double it
    // would need many more digits.
    const float floats[] = {0.0f,   0.1f,     1.5f,          -3.25f, 1e-7f,
                            100.0f, 65536.0f, 3.4028235e38f, 1e-45f, 0.3f};
    for (float value : floats)
        EXPECT_EQ(numbers::shortestText(value), standardShortest(value)) << value;
    EXPECT_EQ(numbers::shortestText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(numbers::shortestText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(numbers::shortestText(std::nan("")), standardShortest(std::nan("")));
}

}  // namespace
