/*
 * Parses the arl subcommand and prints the average run length of an EWMA or CUSUM chart. Number
 * turns text into a finite double or nothing. ParameterPair uses Number on both halves of a text
 * split at its only comma. IsParameterPair only reports whether that split and parse succeed.
 * ArlCommand checks the argument count, the shift and the flags that belong to the other chart
 * kind. It then validates the parameters, hands them to EwmaRunLength or CusumRunLength, and
 * writes ArlText of the result.
 */
#include "cli/arl_command.h"

#include "base/number_text.h"
#include "charts/chart_arl.h"
#include "charts/chart_drift_choice.h"

#include <cmath>
#include <ostream>

namespace zam {

namespace {
    std::optional<double> Number(const std::string& text)
    {
        TParsedNumber p = ParseNumber(text);
        // Values that fail to parse, and infinities or NaN, both give nullopt, so every caller
        // gets only finite numbers.
        if (!p.Valid() || !std::isfinite(p.value))
            return std::nullopt;
        return p.value;
    }

    constexpr const char* kArlUsage = "arl erwartet ewma LAMBDA L oder cusum K H.";
}

std::optional<std::pair<double, double>> ParameterPair(const std::string& text)
{
    std::size_t comma = text.find(',');
    // Exactly one comma is required: "0.1,2.7" gives (0.1, 2.7), while "0.1" or "1,2,3" gives
    // nullopt before any number is parsed.
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        return std::nullopt;
    auto first = Number(text.substr(0, comma));
    auto second = Number(text.substr(comma + 1));
    if (!first || !second)
        return std::nullopt;
    return std::pair { *first, *second };
}

bool IsParameterPair(const std::string& text) { return ParameterPair(text).has_value(); }

int ArlCommand(TCliContext& c)
{
    // args[0] names the chart kind; args[1] and args[2] are its two parameters, which are parsed
    // before the kind is known.
    if (c.args.size() != 3)
        return Usage(c.err, kArlUsage);
    auto first = Number(c.args[1]);
    auto second = Number(c.args[2]);
    if (!first || !second)
        return Usage(c.err, kArlUsage);
    // Without --shift the run length is computed for a shift of zero.
    double shift = 0;
    if (auto d = c.Option("--shift")) {
        auto parsed = Number(*d);
        // The bound is inclusive: --shift -10 is accepted, --shift 10.5 is refused.
        if (!parsed || std::fabs(*parsed) > 10)
            return Usage(
                c.err, "--shift erwartet die Verschiebung in Standardabweichungen (-10 bis 10): " + *d);
        shift = *parsed;
    }
    double arl = 0;
    if (c.args[0] == "ewma") {
        // A flag meant for the other chart kind is refused rather than silently ignored.
        if (c.Has("--one-sided"))
            return Usage(c.err, "--one-sided gilt nur für cusum.");
        TEwmaParams p {
            .lambda = *first, .L = *second, .asymptotic = c.Has("--asymptotic"), .fastStart = c.Has("--fir")
        };
        if (std::string problem = EwmaParamsProblem(p); !problem.empty())
            return Usage(c.err, problem);
        // EWMA run lengths are always computed for both sides; only CUSUM offers the one-sided
        // variant.
        arl = EwmaRunLength(p, TDriftSides::Both, shift);
    } else if (c.args[0] == "cusum") {
        if (c.Has("--asymptotic"))
            return Usage(c.err, "--asymptotic gilt nur für ewma.");
        TCusumParams p { .k = *first, .h = *second, .headStart = c.Has("--fir") };
        if (std::string problem = CusumParamsProblem(p); !problem.empty())
            return Usage(c.err, problem);
        arl = CusumRunLength(p, c.Has("--one-sided") ? TDriftSides::UpperOnly : TDriftSides::Both, shift);
    } else {
        return Usage(c.err, kArlUsage);
    }
    c.out << ArlText(arl) << '\n';
    return kExitOk;
}

}
