#pragma once

#include "charts/chart_drift_input.h"

#include <vector>

namespace zam {

struct TEwmaParams {
    double lambda = 0.2;
    double L = 3;
    bool asymptotic = false; // the limits' limit instead of the time-varying width
    bool fastStart = false; // the limits narrowed at the start (Lucas and Saccucci)
    bool operator==(const TEwmaParams&) const = default;
};

struct TEwmaPoint {
    double z = 0;
    double lower = 0; // -infinity for an upper-only chart
    double upper = 0;
    bool alarm = false;
    bool judged = false; // false: skipped, or no scatter (limits NaN)
};

// z_0 = target, z_i = lambda x_i + (1 - lambda) z_(i-1); limits target +- L
// sigma sqrt(lambda / (2 - lambda) (1 - (1 - lambda)^(2i))), i counted from
// the segment's start (or the last restart); an alarm when z lies outside
// (a z on a limit is inside). A skipped value keeps z and i. One pass.
std::vector<TEwmaPoint> ComputeEwma(
    const std::vector<TDriftPoint>& points, const TEwmaParams& p, TDriftSides sides, TAfterAlarm after);

}
