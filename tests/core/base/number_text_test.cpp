#include "base/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zam {

struct TParseCase {
    const char* text;
    double value;
    int integer;
    int status;
};

TEST(ParseNumber, AcceptsCommaPlusAndExponentAndRejectsTheRest)
{
    const TParseCase cases[] = {
        { "1,25", 1.25, 1, 2 },
        { "+3", 3, 3, 0 },
        { "  7+ ", 7, 7, 0 },
        { "", 0, 0, -1 },
        { "   ", 0, 0, -1 },
        { "1.2.3", 0, 0, -2 },
        { "2.5E3", 2500, 2500, 1 },
        { "-0,5", -0.5, 0, 1 },
        { "2.5", 2.5, 2, 1 }, // halves to even
        { "3.5", 3.5, 4, 1 },
        { "1e-3", 0.001, 0, 0 },
        { ".5", 0.5, 0, 1 },
        { "5.", 5, 5, 0 },
        { "abc", 0, 0, -2 },
        { "1 000", 0, 0, -2 },
        { "nan", 0, 0, -2 },
        { "inf", 0, 0, -2 },
        { "1e400", 0, 0, -2 },
        { "1e", 0, 0, -2 },
        { "-", 0, 0, -2 },
        { "5000000000", 5e9, 2147483647, 0 },
        { "12.000", 12, 12, 3 },
    };
    for (const auto& c : cases) {
        TParsedNumber n = ParseNumber(c.text);
        EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.integer, c.integer) << c.text;
        EXPECT_EQ(n.status, c.status) << c.text;
    }
}

// The short way for plain decimals must give the very double of the full
// conversion, also at the edges of its range (17 digits, 2^53, 22 decimals).
TEST(ParseNumber, PlainDecimalsReadAsTheCorrectlyRoundedDouble)
{
    std::vector<std::string> texts = { "0.1", "-0", "9007199254740992", "9007199254740993",
        "0.30000000000000004", "1234567890123456789", "12345678901234567890", "0.0000000000000000000001",
        "0.00000000000000000000001", "123456789.12345678", "-99999999999999999", "4503599627370497.5" };
    std::mt19937_64 random(30);
    for (int k = 0; k < 20000; ++k) {
        std::string digits = std::to_string(random() >> (random() % 64));
        std::size_t point = random() % (digits.size() + 1);
        std::string text = (k % 2 != 0 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        double got = ParseNumber(text).value;
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << " " << got << " " << expected;
    }
}

struct TFormatCase {
    int decimals;
    double x;
    const char* text;
};

TEST(FormatFixed, RoundsHalfAwayFromZeroAndDropsZerosForNegativeDecimals)
{
    const TFormatCase cases[] = {
        { -3, 2, "2" },
        { 3, 2, "2.000" },
        { -2, 2.5, "2.5" },
        { 2, 2.675, "2.68" }, // as printed, not as stored in binary
        { 2, -2.675, "-2.68" },
        { 0, 0.5, "1" },
        { 0, -0.5, "-1" },
        { 0, 1.5, "2" },
        { 0, 2.5, "3" },
        { 3, -0.0001, "0.000" }, // no "-0.000"
        { 3, -0.0, "0.000" },
        { 1, 99.96, "100.0" },
        { 4, 1e-7, "0.0000" },
        { 0, 123456789012.0, "123456789012" },
        { -4, 0.1 + 0.2, "0.3" },
        { 2, 1e20, "100000000000000000000.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.decimals, c.x), c.text) << c.decimals << " " << c.x;
}

TEST(FormatAuto, ShowsUpToTenDecimalsWithoutTrailingZeros)
{
    EXPECT_EQ(FormatAuto(12.5), "12.5");
    EXPECT_EQ(FormatAuto(0.5), "0.5");
    EXPECT_EQ(FormatAuto(0), "0");
    EXPECT_EQ(FormatAuto(123456.7), "123457");
    EXPECT_EQ(FormatAuto(1.234567), "1.23457");
    EXPECT_EQ(FormatAuto(0.00012345678), "0.00012346");
    EXPECT_EQ(FormatAuto(-12.5), "-12.5");
}

TEST(FormatSmall, SwitchesToTwoDigitExponentBelowAboutTenToMinusFive)
{
    EXPECT_EQ(FormatSmall(3e-7), "3.00000E-07");
    EXPECT_EQ(FormatSmall(-1.234567e-8), "-1.23457E-08");
    EXPECT_EQ(FormatSmall(3e-6), "0.0000030000");
    EXPECT_EQ(FormatSmall(12.5), "12.5000");
    EXPECT_EQ(FormatSmall(0), "0.00000");
    EXPECT_EQ(FormatSmall(2e6), "2000000");
}

TEST(FormatWidth, ReducesDecimalsThenUsesExponentThenMarksOverflow)
{
    EXPECT_EQ(FormatWidth(4, 6, 123.456), "123.46");
    EXPECT_EQ(FormatWidth(2, 8, 1.5), "    1.50");
    EXPECT_EQ(FormatWidth(2, 0, 1.5), "");
    EXPECT_EQ(FormatWidth(-3, 5, 2.5), "  2.5");
    std::string over = FormatWidth(2, 3, 1E5);
    EXPECT_EQ(over.size(), 3U);
    EXPECT_EQ(over[0], '*');
    EXPECT_EQ(FormatWidth(0, 7, 1.23e9), "1.2E+09");
    std::string small = FormatWidth(2, 12, 1.5e-30);
    EXPECT_EQ(small.size(), 12U);
    EXPECT_EQ(small, "        0.00");
}

TEST(FormatExponent, HasSignMantissaAndFourExponentDigits)
{
    EXPECT_EQ(FormatExponent(1.234567e-8, 14), " 1.23457E-0008");
    EXPECT_EQ(FormatExponent(-9.999996, 14), "-1.00000E+0001");
    EXPECT_EQ(FormatExponent(0, 14), " 0.00000E+0000");
}

TEST(ProbabilityText, StatesConfidenceOrTheUpperBound)
{
    EXPECT_EQ(ProbabilityText(1E-5), " p>99.99%");
    EXPECT_EQ(ProbabilityText(0.05), " p=95%");
    EXPECT_EQ(ProbabilityText(0.0123), " p=98.77%");
    EXPECT_EQ(ProbabilityText(2.0), " p=0%");
}

TEST(FormatFunctions, NeverPrintNanOrInfinityAsDigits)
{
    EXPECT_EQ(FormatFixed(2, std::nan("")), "Nan");
    EXPECT_EQ(FormatAuto(INFINITY), "+Inf");
    EXPECT_EQ(FormatWidth(2, 6, -INFINITY), "  -Inf");
}

}

namespace zam {

// A limit never shows as 0.000: where the page's decimals would hide its
// digits it gets three significant ones; any other result only where the
// decimals leave none or one. Values that show enough stay as they were.
TEST(NumberText, ResultsKeepTheirSignificantDigits)
{
    struct TCase {
        int decimals;
        double x;
        TShownDigits shown;
        const char* text;
    };
    const TCase cases[] = {
        { 3, 0.00018, kLimitDigits, "0.000180" }, // xNG of a slope of 15000 per mg/l
        { 3, 0.0012345, kLimitDigits, "0.00123" },
        { 3, 0.0765, kLimitDigits, "0.0765" },
        { 3, 0.152, kLimitDigits, "0.152" }, // three shown: as it was
        { 2, 12.5, kLimitDigits, "12.50" },
        { 3, -0.00018, kLimitDigits, "-0.000180" },
        { 3, 0, kLimitDigits, "0.000" }, // zero stays zero, without a sign
        { 3, 1.8E-12, kLimitDigits, "1.80E-12" }, // beyond ten decimals: exponent
        { 3, -9.996E-11, kLimitDigits, "-1.00E-10" },
        { 4, 0.00999999, kLimitDigits, "0.0100" },
        { 2, 0.52, kResultDigits, "0.52" }, // two digits of a result are enough
        { 2, 0.05, kResultDigits, "0.0500" },
        { 2, 0.004, kResultDigits, "0.00400" },
        { -4, 0.00001234, kResultDigits, "0.0000123" },
        { 0, 5E12, kResultDigits, "5000000000000" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatFixedSignificant(c.decimals, c.x, c.shown), c.text) << c.x;
    EXPECT_EQ(SignificantDigits("0.0010"), 2);
    EXPECT_EQ(SignificantDigits("-0.000"), 0);
    EXPECT_EQ(SignificantDigits("1.80E-12"), 3);
    // a stored text is written again from its figure only when it is that figure rounded
    EXPECT_EQ(WithSignificantDigits("0.000 mg/l", 0.00018), "0.000180 mg/l");
    EXPECT_EQ(WithSignificantDigits("0.001 mg/l", 0.00118), "0.00118 mg/l");
    EXPECT_EQ(WithSignificantDigits("0.001 mg/l", 0.5), "0.001 mg/l");
    EXPECT_EQ(WithSignificantDigits("12.345 mg/l", 12.345), "12.345 mg/l");
    EXPECT_EQ(WithSignificantDigits("Nicht berechenbar", 0.00018), "Nicht berechenbar");
    EXPECT_EQ(WithSignificantDigits("", 0.00018), "");
}

}
