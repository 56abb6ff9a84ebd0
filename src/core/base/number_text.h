#pragma once

#include <string>
#include <string_view>

namespace zam {

// Number status: -1 empty, -2 not a number, otherwise the count of decimals
// written. Reports repeat entered numbers with that precision.
inline constexpr int kStatusEmpty = -1;
inline constexpr int kStatusInvalid = -2;

struct TParsedNumber {
    int integer = 0;
    double value = 0.0;
    int status = kStatusEmpty;
    bool Valid() const { return status >= 0; }
};

// User input and stored data: blanks and '+' at the ends are ignored, ','
// counts as the decimal point. Independent of the process locale.
TParsedNumber ParseNumber(std::string_view text);
int ParseInteger(std::string_view text);
double ParseReal(std::string_view text);

// Fixed-point text with |d| decimals, rounded half away from zero; a negative d
// drops trailing zeros and then a trailing point. Zero never carries a sign.
// More decimals than any double has digits (kMaxFixedDecimals) are not written.
std::string FormatFixed(int decimals, double x);
inline constexpr int kMaxFixedDecimals = 350;

// How many significant digits a number text shows: "0.0010" 2, "0.000" 0,
// "1.80E-12" 3.
int SignificantDigits(std::string_view text);

// How many significant digits a result shows at least: a limit three, any
// other result three where its fixed decimals would show none or one.
struct TShownDigits {
    int digits = 3; // shown when fewer than `fewest` would be
    int fewest = 3;
};
inline constexpr TShownDigits kLimitDigits { 3, 3 };
inline constexpr TShownDigits kResultDigits { 3, 2 };

// A result as FormatFixed writes it with the page's decimals, but where those
// would show fewer than `shown.fewest` significant digits of a value that is
// not zero, with as many decimals as show `shown.digits` (0.00018 with three
// decimals: "0.000180"), beyond ten decimals in exponent form ("1.80E-12").
std::string FormatFixedSignificant(int decimals, double x, TShownDigits shown = kLimitDigits);

// A stored result text ("0.000 mg/l") whose number shows too few significant
// digits, written again from its value with FormatFixedSignificant; a text
// whose number is not the value so rounded stays as it is.
std::string WithSignificantDigits(const std::string& text, double value, TShownDigits shown = kLimitDigits);

// The decimals of a figure as a data file states them (a stored count):
// rounded and bounded to 0..20, so that a damaged file cannot ask the pages
// for billions of digits.
int StoredDecimals(double stored);

// Up to four significant decimals beyond the integer digits, at most ten.
std::string FormatAuto(double x);

// Like FormatAuto for ordinary values, exponent notation below about 1E-5.
std::string FormatSmall(double x);

// Right-aligned in width characters: fewer decimals first, then exponent
// notation, finally "*" and the first width-1 characters as overflow mark.
std::string FormatWidth(int decimals, int width, double x);

// Exponent notation of the given total width: sign (blank when positive),
// mantissa, "E", exponent sign and four exponent digits.
std::string FormatExponent(double x, int width);

// " p=95%" style confidence of a test statistic being exceeded.
std::string ProbabilityText(double probability);

}
