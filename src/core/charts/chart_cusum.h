#pragma once

#include "charts/chart_drift_input.h"

#include <vector>

namespace zam {

struct TCusumParams {
    double k = 0.5;
    double h = 5;
    bool headStart = false; // C_0 = h sigma / 2 (fast initial response)
    bool operator==(const TCusumParams&) const = default;
};

struct TCusumPoint {
    double upper = 0; // C+
    double lower = 0; // C-; always 0 on an upper-only chart
    int nUpper = 0; // values since C+ was last 0
    int nLower = 0;
    double limit = 0; // h sigma; NaN without scatter
    bool alarmUpper = false;
    bool alarmLower = false;
    bool judged = false;
    // At an alarm: the index of the value after which the shift began (the
    // last value with C = 0 on that side; -1 for before the first value of
    // the segment) and the estimate of the new mean (target + k sigma + C+/N+,
    // or target - k sigma - C-/N-).
    int shiftStart = -1;
    double newMean = 0;
    bool Alarm() const { return alarmUpper || alarmLower; }
};

// C+_i = max(0, x_i - (target + k sigma) + C+_(i-1)), C-_i = max(0, (target -
// k sigma) - x_i + C-_(i-1)); an alarm when either exceeds h sigma (a sum on
// h sigma is inside). A segment starts at 0 or at the head start; a skipped
// value keeps both sums. One pass.
std::vector<TCusumPoint> ComputeCusum(
    const std::vector<TDriftPoint>& points, const TCusumParams& p, TDriftSides sides, TAfterAlarm after);

}
