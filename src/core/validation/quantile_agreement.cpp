/*
 * Compares validation results with expected values under the relative tolerance allowed when exact
 * quantiles are used. A number passes within that fraction of the expected value. A shown text is
 * split at "^" and compared field by field. Identical fields pass at once; otherwise both fields
 * must be numbers within the tolerance plus the expected field's rounding.
 */
#include "validation/quantile_agreement.h"

#include "base/text_utils.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace zam {

namespace {
    // Splits at every '^': an empty text gives one empty field, and "a^" gives "a" and "".
    std::vector<std::string> Fields(const std::string& text)
    {
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            std::size_t end = text.find('^', start);
            fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                return fields;
            start = end + 1;
        }
    }

    // The field as a number (point or comma), nothing when it is none.
    std::optional<double> Number(const std::string& field)
    {
        // Trims and turns a decimal comma into a point. It refuses an empty field, trailing
        // characters and infinite or NaN values.
        std::string t = Trim(field);
        for (char& c : t) {
            if (c == ',')
                c = '.';
        }
        if (t.empty())
            return std::nullopt;
        char* end = nullptr;
        double v = std::strtod(t.c_str(), &end);
        if (end == nullptr || *end != '\0' || !std::isfinite(v))
            return std::nullopt;
        return v;
    }

    // Half a unit of the last decimal written.
    double HalfUnit(const std::string& field)
    {
        // Counts the digits after the separator: "1.234" gives 0.0005. Without a separator, or
        // with an exponent, it falls back to 0.5.
        std::string t = Trim(field);
        std::size_t point = t.find_first_of(".,");
        if (point == std::string::npos || t.find_first_of("eE") != std::string::npos)
            return 0.5;
        return 0.5 * std::pow(10.0, -static_cast<double>(t.size() - point - 1));
    }
}

bool AgreesWithinQuantiles(double obtained, double expected)
{
    // E.g. expected 2.0 passes within 0.002; expected 0 passes only on equality.
    return std::fabs(obtained - expected) <= kExactQuantileRelative * std::fabs(expected);
}

bool TextAgreesWithinQuantiles(const std::string& obtained, const std::string& expected)
{
    std::vector<std::string> a = Fields(obtained);
    std::vector<std::string> b = Fields(expected);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        std::optional<double> x = Number(a[i]);
        std::optional<double> y = Number(b[i]);
        // Differing fields that are not both numbers fail.
        if (!x || !y || std::fabs(*x - *y) > kExactQuantileRelative * std::fabs(*y) + HalfUnit(b[i]))
            return false;
    }
    return true;
}

}
