/*
 * Checks the reading of numbers and truth values from text, where trailing characters may be
 * ignored, and the writing of values onto a text.
 */
#include "base/text/convert.h"

#include <gtest/gtest.h>

#include <climits>

namespace liba {
namespace {

// The value is compared after a failure too, as some failures set 0 and others change nothing.
template <typename T>
struct Case {
    std::u16string_view text;
    bool succeeds;
    T value;
};

template <typename T>
void check(T untouched, std::initializer_list<Case<T>> cases)
{
    for (const auto& expected : cases) {
        SCOPED_TRACE(wide_to_ansi(expected.text));
        T value = untouched;
        EXPECT_EQ(convert(expected.text, value), expected.succeeds);
        EXPECT_DOUBLE_EQ(value, expected.value);
    }
}

TEST(Convert, ReadsIntegers)
{
    // Values wrap to 32 bits: 4294967297 is 2 to the power of 32 plus 1 and gives 1. A wrong
    // character before any digit gives 0, while a text that ends there leaves 99.
    check(99, {{u"  42xyz", true, 42},
               {u"+5", true, 5},
               {u"\t-7", true, -7},
               {u"2147483648", true, INT_MIN},
               {u"-2147483648", true, INT_MIN},
               {u"4294967297", true, 1},
               {u"xyz", false, 0},
               {u"+-1", false, 0},
               {u" -", false, 99},
               {u"", false, 99}});
}

TEST(Convert, ReadsReals)
{
    // A blank may follow the E, but an exponent without digits fails.
    check(9.0, {{u"1.", true, 1},
                {u"-.5x", true, -0.5},
                {u"2.5e2", true, 250},
                {u"25E -1", true, 2.5},
                {u"0e999", true, 0},
                {u"1e", false, 9},
                {u"e5", false, 0},
                {u".", false, 0},
                {u"+", false, 9}});
}

TEST(Convert, ReadsOnlyTheEightTruthNames)
{
    check(false, {{u"TRUE", true, true},
                  {u"1", true, true},
                  {u"tRUE", false, false},
                  {u" true", false, false}});
    // Starts from true, so that a failure which wrote false would show.
    check(true, {{u"False", true, false}, {u"no", false, true}});
}

TEST(Convert, WritesValuesWithNothingBetween)
{
    std::u16string text;
    text << -5 << 6L << "\x80" << u"é" << 0.25 << true;
    EXPECT_EQ(text, u"-56€é0.250000true");
    // A sign, 309 digits, the point and six decimals make 317.
    EXPECT_EQ(chars_of(-1.5e308).size(), 317);
}

} // namespace
} // namespace liba
