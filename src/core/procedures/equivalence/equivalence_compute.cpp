/*
 * Computes one equivalence test of two methods measured on the same samples and formats its
 * results as section lines. ComputeEquivalenceTest derives one data scale from both series, then
 * runs type 1 (each series Grubbs-screened on its own, an F test of the variances and a pooled t
 * test of the means) or type 2 (paired values: a mode chosen from the range of the reference, a
 * Grubbs screening of differences or quotients, a paired t test and, in modes 2 and 3, a
 * chi-square test from variances and covariance). Every "near zero" threshold is multiplied by the
 * scale, or its fourth power for products of variances. The line builders stop at the same points
 * as the computation, so the number of lines shows how far a test got.
 */
#include "procedures/equivalence/equivalence_compute.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "stats/data_scale.h"
#include "stats/distributions.h"
#include "stats/grubbs.h"
#include "stats/moments.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    constexpr double kZero = 1E-10; // "no scatter", in the unit where the data reach 1
    constexpr double kLarge = 10000; // test value of a certain difference

    // Divisions by zero and failed quantiles become 0, so no stored line holds an infinity or NaN.
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

    double Level(const std::string& text, double fallback)
    {
        TParsedNumber p = ParseNumber(text);
        // For example "99.95" gives 99.9, "80" gives 90, and a text that is no number gives the
        // fallback.
        return p.Valid() ? ClampReal(99.9, 90, p.value) : fallback;
    }

    std::string TwoDecimals(double x) { return FormatFixed(-2, x); }

    // The critical value of the two-sided t tests of the equivalence at pT %.
    double TCritical(int f, double pT) { return Finite(TQuantile(f, 0.5 - pT / 200)); }

    TGlwType1Result Type1(const TGlwTestInput& in, const TGlwLevels& lv, double scale)
    {
        TGlwType1Result r;
        auto n = static_cast<int>(in.ref.size());
        r.flagsRef = GrubbsScreen(in.ref, lv.pG / 100, scale);
        r.flagsCmp = GrubbsScreen(in.cmp, lv.pG / 100, scale);
        TMoments m1 = Moments(in.ref, r.flagsRef);
        TMoments m2 = Moments(in.cmp, r.flagsCmp);
        r.n1 = m1.n;
        r.n2 = m2.n;
        // Moments counts only the values the Grubbs flags keep; both counts must be at least n-1,
        // so with n = 6 each series may lose at most one value.
        r.evaluated = r.n1 >= n - 1 && r.n2 >= n - 1;
        if (!r.evaluated)
            return r;
        r.s1 = Finite(m1.Sd());
        r.mean1 = Finite(m1.mean);
        r.s2 = Finite(m2.Sd());
        r.mean2 = Finite(m2.mean);
        double v1 = r.s1 * r.s1, v2 = r.s2 * r.s2;
        double zero2 = kZero * scale * scale;
        // Both variances near zero count as equal (F = 1); only the reference near zero gives the
        // fixed large value; otherwise the larger ratio v2/v1, at least 1.
        if (v1 <= zero2)
            r.F = v2 <= zero2 ? 1 : kLarge;
        else
            r.F = std::max(1.0, Finite(v2 / v1));
        r.Fcrit = Finite(FQuantile(r.n2 - 1, r.n1 - 1, 1 - lv.pF / 100));
        int f = r.n1 + r.n2 - 2;
        // The pooled deviation weights each variance by its degrees of freedom, f = n1 + n2 - 2 in
        // all.
        double sp = std::sqrt(Finite((v1 * (r.n1 - 1) + v2 * (r.n2 - 1)) / f));
        double diff = r.mean1 - r.mean2;
        if (sp < kZero * scale)
            // equal constant series are equivalent, different ones are not
            r.t = std::fabs(diff) < kZero * scale ? 0 : kLarge;
        else
            r.t = std::fabs(Finite(diff * std::sqrt(static_cast<double>(r.n1) * r.n2 / (r.n1 + r.n2)) / sp));
        r.tcrit = TCritical(f, lv.pT);
        return r;
    }

    // The flags and counts are always written; the deviations and means use the test's d decimals,
    // and they and the test values are written only once the test was evaluated.
    std::vector<std::string> Type1Lines(const TGlwType1Result& r, int d)
    {
        std::vector<std::string> lines
            = { r.flagsRef, r.flagsCmp, std::to_string(r.n1), std::to_string(r.n2) };
        if (!r.evaluated)
            return lines;
        for (double v : { r.s1, r.mean1, r.s2, r.mean2 })
            lines.push_back(FormatFixed(d, v));
        lines.push_back(TwoDecimals(r.F));
        lines.push_back(TwoDecimals(r.Fcrit));
        lines.push_back(FormatAuto(r.t));
        lines.push_back(TwoDecimals(r.tcrit));
        return lines;
    }

    int Mode(const std::vector<double>& ref, double scale)
    {
        auto [lo, hi] = std::minmax_element(ref.begin(), ref.end());
        double xmin = *lo, xmax = *hi;
        // Quotients are unusable when the smallest reference is about zero or the range spans more
        // than a factor of 100: mode 4. A range of 2 to 8 (factor 4) gives mode 1; a range of 1 to
        // 50 gives mode 2 or 3, depending on how evenly the values spread.
        if (xmin < kZero * scale || xmax / xmin > 100)
            return 4;
        if (xmax / xmin <= 5)
            return 1;
        return EvenlySpread(ref) ? 2 : 3;
    }

    TGlwType2Result Type2(const TGlwTestInput& in, const TGlwLevels& lv, double scale)
    {
        TGlwType2Result r;
        auto n = static_cast<int>(in.ref.size());
        // Too few rows return before any mode is set, and Type2Lines writes nothing for mode 0.
        if (n < glw::kMinRowsType2)
            return r;
        r.mode = Mode(in.ref, scale);
        if (r.mode == 4)
            return r;
        std::vector<double> diff(in.ref.size()), quot(in.ref.size());
        for (std::size_t i = 0; i < in.ref.size(); ++i) {
            diff[i] = in.ref[i] - in.cmp[i];
            quot[i] = Finite(in.cmp[i] / in.ref[i]); // ref > 0 outside mode 4
        }
        // quotients have no unit: their own scale is 1
        r.flags = r.mode == 1 ? GrubbsScreen(diff, lv.pG / 100, scale) : GrubbsScreen(quot, lv.pG / 100, 1.0);
        TMoments md = Moments(diff, r.flags);
        r.nPrime = md.n;
        r.evaluated = r.nPrime >= n - 1;
        if (!r.evaluated)
            return r;
        r.meanDiff = Finite(md.mean);
        r.sDiff = Finite(md.Sd());
        if (r.sDiff < kZero * scale)
            // a constant offset is a systematic deviation, whatever the unit
            r.t = std::fabs(r.meanDiff) < kZero * scale ? 0 : kLarge;
        else
            r.t = std::fabs(Finite(std::sqrt(static_cast<double>(r.nPrime)) * r.meanDiff / r.sDiff));
        r.tcrit = TCritical(r.nPrime - 1, lv.pT);
        if (r.mode == 1)
            return r;

        TMoments mr = Moments(in.ref, r.flags);
        TMoments mc = Moments(in.cmp, r.flags);
        r.sRef = Finite(mr.Sd());
        r.meanRef = Finite(mr.mean);
        r.sCmp = Finite(mc.Sd());
        r.meanCmp = Finite(mc.mean);
        double sum = 0;
        for (std::size_t i = 0; i < in.ref.size(); ++i)
            if (r.flags[i] == '0')
                sum += (in.ref[i] - r.meanRef) * (in.cmp[i] - r.meanCmp);
        // Covariance over the kept pairs only, divided by n' - 1 like the deviations from Moments.
        r.cov = Finite(sum / (r.nPrime - 1));
        // The slope is the ratio of the deviations and the line passes through both means; a
        // reference without scatter gets the fixed large slope.
        r.b = r.sRef < kZero * scale ? kLarge : Finite(r.sCmp / r.sRef);
        r.a = Finite(r.meanCmp - r.b * r.meanRef);
        double c = r.cov * r.cov;
        double A = r.sRef * r.sRef, B = r.sCmp * r.sCmp;
        double T = (A + B) / 2 * ((A + B) / 2);
        double D = A * B - c;
        double scale4 = scale * scale * scale * scale;
        // With A and B the variances and c the squared covariance, lambda = (((A+B)/2)^2 - c) /
        // (A·B - c), at least 1: A = B = 1, c = 0 give lambda = 1 and chi = 0; A = 4, B = 1, c = 0
        // give 6.25/4 = 1.5625, so chi = n' times 0.446.
        double lambda = D <= kZero * scale4 ? 1.0 : std::max(1.0, Finite((T - c) / D));
        r.chi = Finite(r.nPrime * std::log(lambda));
        r.chiCrit = ChiSquareCritical(lv.pChi);
        return r;
    }

    std::vector<std::string> Type2Lines(const TGlwType2Result& r, int d)
    {
        // Mode 4 writes only the mode; without evaluation, the mode, flags and n'; mode 1 stops
        // after the paired t test.
        if (r.mode == 0)
            return {};
        std::vector<std::string> lines = { std::to_string(r.mode) };
        if (r.mode == 4)
            return lines;
        lines.push_back(r.flags);
        lines.push_back(std::to_string(r.nPrime));
        if (!r.evaluated)
            return lines;
        lines.push_back(FormatFixed(d, r.meanDiff));
        lines.push_back(FormatFixed(d, r.sDiff));
        lines.push_back(FormatFixed(-3, r.t));
        lines.push_back(TwoDecimals(r.tcrit));
        if (r.mode == 1)
            return lines;
        for (double v : { r.sRef, r.meanRef, r.sCmp, r.meanCmp, r.cov })
            lines.push_back(FormatFixed(d, v));
        lines.push_back(FormatFixed(-4, r.b));
        lines.push_back(FormatFixed(d, r.a));
        lines.push_back(FormatFixed(3, r.chi));
        lines.push_back(FormatFixed(2, r.chiCrit));
        return lines;
    }
}

TGlwLevels GlwLevels(
    const std::string& pF, const std::string& pG, const std::string& pT, const std::string& pChi)
{
    TGlwLevels lv;
    lv.pF = Level(pF, 99);
    lv.pG = Level(pG, 95);
    lv.pT = Level(pT, 99);
    lv.pChi = Level(pChi, 95);
    return lv;
}

// Splits the range into five equal bins; each must hold between floor(0.7n/5) and floor(1.3n/5 +
// 1) values, for n = 10 between 1 and 3. A bin whose upper edge lies within 0.2 of a bin width of
// the maximum becomes the last and reaches past it, so the maximum is counted. Empty or constant
// data count as evenly spread.
bool EvenlySpread(const std::vector<double>& ref)
{
    if (ref.empty())
        return true;
    auto [lo, hi] = std::minmax_element(ref.begin(), ref.end());
    double xmin = *lo, xmax = *hi;
    double w = (xmax - xmin) / 5;
    if (!(w > 0))
        return true;
    auto n = static_cast<double>(ref.size());
    auto fewest = static_cast<long>(std::floor(0.7 * n / 5));
    auto most = static_cast<long>(std::floor(1.3 * n / 5 + 1));
    double lower = xmin;
    for (int k = 0; k < 5; ++k) {
        double upper = lower + w;
        bool last = upper > xmax - 0.2 * w || k == 4;
        if (last)
            upper = xmax + 0.1 * w;
        auto count = std::count_if(ref.begin(), ref.end(), [&](double x) { return x >= lower && x < upper; });
        if (count < fewest || count > most)
            return false;
        if (last)
            break;
        lower = upper;
    }
    return true;
}

double ChiSquareCritical(double pChi)
{
    // The chi-square quantiles with one degree of freedom at 90, 95 and 99 %, chosen by the band
    // pChi falls in: below 93, below 97, or above.
    if (pChi < 93)
        return 2.71;
    return pChi < 97 ? 3.84 : 6.63;
}

TGlwTestResult ComputeEquivalenceTest(const TGlwTestInput& in, const TGlwLevels& lv)
{
    TGlwTestResult r;
    std::vector<double> all(in.ref);
    all.insert(all.end(), in.cmp.begin(), in.cmp.end());
    // one unit for both methods: the same samples in another unit give the
    // same marks and verdicts
    double scale = DataScale(all);
    auto n = static_cast<int>(std::min(in.ref.size(), in.cmp.size()));
    // Any type other than 1 is computed as type 2; a type-1 input with too few rows returns a
    // result without lines.
    if (in.type == 1) {
        if (n < glw::kMinRowsType1)
            return r;
        r.type1 = Type1(in, lv, scale);
        r.lines = Type1Lines(r.type1, in.d);
    } else {
        r.type2 = Type2(in, lv, scale);
        r.lines = Type2Lines(r.type2, in.d);
    }
    return r;
}

}
