#include "procedures/variance_homogeneity/variance_homogeneity_compute.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "stats/data_scale.h"
#include "stats/distributions.h"
#include "stats/grubbs.h"
#include "stats/moments.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }
}

std::string FValueText(double F)
{
    if (F > vho::kLargeF)
        return " > 100000";
    return FormatFixed(F >= 10 ? 1 : 2, F);
}

TVarHomResult ComputeVarianceHomogeneity(const TVarHomInput& in)
{
    TVarHomResult r;
    r.p = ClampReal(99.9, 90, in.p);
    r.alpha = (100 - r.p) / 100;
    r.n1 = static_cast<int>(in.y1.size());
    r.n2 = static_cast<int>(in.y2.size());
    std::vector<double> all(in.y1);
    all.insert(all.end(), in.y2.begin(), in.y2.end());
    // One unit for both series: the same data in another unit give the same
    // marks and the same verdict.
    double scale = DataScale(all);
    r.flags1 = GrubbsScreen(in.y1, 0, scale);
    r.flags2 = GrubbsScreen(in.y2, 0, scale);

    TMoments m1 = Moments(in.y1);
    TMoments m2 = Moments(in.y2);
    r.mean1 = Finite(m1.mean);
    r.mean2 = Finite(m2.mean);
    double v1 = Finite(m1.variance);
    double v2 = Finite(m2.variance);
    double top = v1, bottom = v2;
    int f1 = r.n1 - 1, f2 = r.n2 - 1;
    if (v2 > v1) {
        top = v2;
        bottom = v1;
        std::swap(f1, f2);
    }
    r.f1 = std::max(f1, 1);
    r.f2 = std::max(f2, 1);
    double zero = 1E-19 * scale * scale;
    if (bottom < zero)
        // two series without scatter have the same variance
        r.F = top < zero ? 1.0 : vho::kNoScatterF;
    else
        r.F = Finite(top / bottom);
    r.P = Finite(FTail(r.f1, r.f2, r.F));
    r.Fcrit = Finite(FQuantile(r.f1, r.f2, r.alpha));
    r.s1 = std::sqrt(std::max(v1, 0.0));
    r.s2 = std::sqrt(std::max(v2, 0.0));

    namespace rl = vho::results;
    r.results[rl::kF1] = std::to_string(r.f1);
    r.results[rl::kF2] = std::to_string(r.f2);
    r.results[rl::kF] = FValueText(r.F);
    r.results[rl::kP] = Trim(ProbabilityText(r.P));
    r.results[rl::kFcrit] = FormatFixed(r.Fcrit >= 10 ? 1 : 2, r.Fcrit);
    return r;
}

}
