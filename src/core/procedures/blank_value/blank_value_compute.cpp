/*
 * Turns the blank measurements and the copied calibration numbers into the critical value and the
 * three concentration limits, then into stored figures and printed result lines. ComputeBlankValue
 * first limits p, m and k, then scales the blanks to get their mean and standard deviation, and
 * from these derives delta and yk. Limits divides delta by a calibration slope. The resnum vector
 * holds the eight copied calibration numbers followed by twelve new figures, in the order of
 * blw::resnum.
 */
#include "procedures/blank_value/blank_value_compute.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/derived_source.h"
#include "stats/data_scale.h"
#include "stats/distributions.h"
#include "stats/moments.h"

#include <cmath>

namespace zam {

namespace {
    // Non-finite figures are stored as 0, while the text lines say "Nicht berechenbar" for them.
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

    TBlankValueLimits Limits(double delta, double slope, double k, double slopeZero)
    {
        TBlankValueLimits l;
        // A slope within the tolerance leaves all three limits at 0.
        if (std::fabs(slope) <= slopeZero)
            return l;
        // Example: delta 0.2 and slope 0.1 give xNG 2 and xEG 4, and with k 4 they give xBG 8.
        l.xNG = delta / slope;
        l.xEG = 2 * l.xNG;
        l.xBG = k * l.xNG;
        return l;
    }
}

TBlankValueResult ComputeBlankValue(const TBlankValueInput& in)
{
    namespace rn = blw::resnum;
    TBlankValueResult r;
    r.p = ClampReal(99.9, 90, in.p);
    r.m = MaxReal(1, in.m);
    r.k = ClampReal(500, 2, in.k);
    // A p of 95 gives an alpha of 0.05.
    double alpha = (100 - r.p) / 100;
    r.indicator = DecisionNumber(in.decision);
    const auto& cal = in.calibration;
    int dx = StoredDecimals(cal[rn::kDx]);
    double b = cal[rn::kLinB];

    auto n = static_cast<int>(in.blanks.size());
    r.t = TQuantile(n - 1, alpha);
    // mean and scatter in units of the largest blank, so that huge values
    // give their (huge) finite figures instead of overflowing squares
    double scale = DataScale(in.blanks);
    std::vector<double> scaled;
    scaled.reserve(in.blanks.size());
    for (double v : in.blanks)
        scaled.push_back(std::isfinite(v) ? v / scale : 0.0);
    TMoments moments = Moments(scaled);
    r.mean = moments.mean * scale;
    r.sL = moments.Sd() * scale;
    // With m 1 and 10 blanks the root is sqrt(1.1). MaxInt keeps an empty list from dividing by
    // zero.
    r.delta = r.sL * r.t * std::sqrt(1 / r.m + 1.0 / MaxInt(n, 1));
    // A falling calibration gets a negative delta, so delta / slope stays positive.
    if (b < 0)
        r.delta = -r.delta;
    r.yk = r.mean + r.delta;

    // The slope test in the units of the data.
    std::vector<double> ys = in.yc;
    ys.insert(ys.end(), in.blanks.begin(), in.blanks.end());
    // The tolerance follows the ratio of the signal scale to the concentration scale, so the test
    // does not depend on the units.
    double slopeZero = 1E-10 * DataScale(ys) / DataScale(in.xc);
    r.linear = Limits(r.delta, b, r.k, slopeZero);
    if (r.indicator >= 1)
        r.quadratic = Limits(r.delta, cal[rn::kQuadB], r.k, slopeZero);

    r.resnum.assign(cal.begin(), cal.end());
    // This order must match blw::resnum from kBlankCount up to the three quadratic limits, ending
    // at position 19.
    for (double v : { static_cast<double>(n), static_cast<double>(in.db), r.t, r.mean, r.sL, r.yk,
             r.linear.xNG, r.linear.xEG, r.linear.xBG, r.quadratic.xNG, r.quadratic.xEG, r.quadratic.xBG })
        r.resnum.push_back(Finite(v));

    // a figure beyond the range of numbers is no figure
    auto text = [](int decimals, double v, const std::string& unit) {
        return std::isfinite(v) ? FormatFixed(decimals, v) + " " + unit : std::string("Nicht berechenbar");
    };
    auto yText = [&](double v) { return text(in.db + 2, v, in.yUnit); };
    auto xText = [&](double v) { return text(dx + 2, v, in.xUnit); };
    r.results = { std::to_string(n), yText(r.mean), yText(r.sL), yText(r.yk), xText(r.linear.xNG),
        xText(r.linear.xEG), xText(r.linear.xBG), xText(r.quadratic.xNG), xText(r.quadratic.xEG),
        xText(r.quadratic.xBG) };
    return r;
}

}
