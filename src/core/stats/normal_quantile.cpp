#include "stats/normal_quantile.h"

#include "stats/distributions.h"
#include "stats/exact_quantiles.h"
#include "stats/quantile_mode.h"

namespace zam {

double NormalQuantile(double p)
{
    if (!(p > 0 && p < 1))
        return 0;
    if (CurrentQuantileMode() == TQuantileMode::kExact)
        return ExactNormalQuantile(p);
    if (p > 0.5)
        return -NormalQuantile(1 - p);
    // The tail is 1E-20 from 13 on: no p the program asks for lies beyond.
    double lo = 0, hi = 13;
    while (true) {
        double mid = (lo + hi) / 2;
        if (mid <= lo || mid >= hi)
            return mid;
        if (NormalTail(1, mid) >= p)
            lo = mid;
        else
            hi = mid;
    }
}

}
