/*
 * Computes average run lengths of EWMA and CUSUM charts for given shifts and finds the limit
 * parameter that gives a wanted in-control run length. It also formats run lengths to a fixed
 * number of significant digits. Setup and the head start turn the chart parameters into the inputs
 * of the run-length chain functions. Solve searches by halving for the L of an EWMA or the h of a
 * CUSUM, with the shift at 0.
 */
#include "charts/chart_arl.h"

#include "base/number_text.h"
#include "stats/run_length_chain.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    TEwmaArlSetup Setup(const TEwmaParams& p, TDriftSides sides)
    {
        // Exact limits are used unless the parameters ask for asymptotic ones.
        return { .lambda = p.lambda,
            .L = p.L,
            .exactLimits = !p.asymptotic,
            .fastStart = p.fastStart,
            .upperOnly = sides == TDriftSides::UpperOnly };
    }

    // The parameter in [low, high] whose in-control run length is `wanted`
    // (the run length rises with it), by halving to six significant digits.
    template <class F> std::optional<double> Solve(double wanted, double low, double high, F arl0)
    {
        // Also fails when wanted is NaN. When even the upper end of the range gives too short a
        // run length, there is no solution in the range.
        if (!(wanted > 1) || arl0(high) < wanted)
            return std::nullopt;
        // Stops at a relative width of 5E-7 of high; for EWMA (high 10) that is an interval of at
        // most 5E-6.
        while (high - low > 5E-7 * high) {
            double mid = (low + high) / 2;
            (arl0(mid) < wanted ? low : high) = mid;
        }
        return (low + high) / 2;
    }
}

std::string SignificantText(double x, int digits)
{
    if (!std::isfinite(x))
        return "";
    // Zero gets digits - 1 decimals, e.g. "0.00000" for six digits.
    if (x == 0)
        return FormatFixed(digits - 1, 0);
    // For 123.456 and six digits, floor(log10) is 2 and decimals is 3, giving "123.456". For
    // 0.00123, floor(log10) is -3 and decimals is 8, giving "0.00123000".
    int decimals = std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(x)))));
    std::string text = FormatFixed(decimals, x);
    // rounding up may have added a digit (9.999996 -> "10.00000"): one decimal fewer
    if (decimals > 0 && std::fabs(ParseReal(text)) >= std::pow(10.0, digits - decimals))
        text = FormatFixed(decimals - 1, x);
    return text;
}

double EwmaRunLength(const TEwmaParams& p, TDriftSides sides, double shift)
{
    return EwmaArl(Setup(p, sides), shift);
}

double CusumRunLength(const TCusumParams& p, TDriftSides sides, double shift)
{
    // A head start begins both sums at h / 2 instead of 0.
    double start = p.headStart ? p.h / 2 : 0;
    if (sides == TDriftSides::UpperOnly)
        return CusumArlUpper(p.k, p.h, shift, start);
    return CusumArlTwoSided(p.k, p.h, shift, start);
}

std::array<double, kArlShifts.size()> EwmaRunLengths(const TEwmaParams& p, TDriftSides sides)
{
    std::array<double, kArlShifts.size()> out {};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = EwmaRunLength(p, sides, kArlShifts[i]);
    return out;
}

std::array<double, kArlShifts.size()> CusumRunLengths(const TCusumParams& p, TDriftSides sides)
{
    std::array<double, kArlShifts.size()> out {};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = CusumRunLength(p, sides, kArlShifts[i]);
    return out;
}

std::optional<double> EwmaLimitFor(double wantedArl0, TEwmaParams p, TDriftSides sides)
{
    return Solve(wantedArl0, 0.05, 10, [&](double L) {
        p.L = L;
        return EwmaRunLength(p, sides, 0);
    });
}

std::optional<double> CusumLimitFor(double wantedArl0, TCusumParams p, TDriftSides sides)
{
    return Solve(wantedArl0, 0.01, 30, [&](double h) {
        p.h = h;
        return CusumRunLength(p, sides, 0);
    });
}

std::string ArlText(double arl)
{
    // Run lengths at or above kArlCeiling are shown as a bound rather than a number.
    if (arl >= kArlCeiling)
        return "> 10^9";
    return SignificantText(arl, 6);
}

std::string ArlShortText(double arl)
{
    if (arl >= kArlCeiling)
        return "> 10^9";
    std::string text = SignificantText(arl, 4);
    // The short text uses a decimal comma for display.
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}
