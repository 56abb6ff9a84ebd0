/*
 * Runs the tabular CUSUM over drift points in a single pass. It keeps an upper sum and, on
 * two-sided charts, a lower sum, each with the count of values since it was last 0. A new segment
 * restarts both sums at zero or at the head start, and with TAfterAlarm::Restart an alarm restarts
 * them too. At an alarm, the index of that side's last zero and its average excess give the
 * shift's start and new mean.
 */
#include "charts/chart_cusum.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace zam {

namespace {
    // One side's sum: its value, the count since it was last 0, the index of that value.
    struct TSide {
        double c = 0;
        int n = 0;
        int zeroAt = -1;

        // before is taken as the sum's last zero, so a shift that never returns to 0 is dated from
        // the segment's start.
        void Start(double value, int before)
        {
            c = value;
            n = 0;
            zeroAt = before;
        }
        void Add(double step, int index)
        {
            // Clamped at 0. A sum that reaches 0 resets its count and moves its zero index here;
            // for example, c = 1.2 with step -2 gives 0.
            c = std::max(0.0, c + step);
            if (c == 0) {
                n = 0;
                zeroAt = index;
            } else {
                ++n;
            }
        }
    };
}

std::vector<TCusumPoint> ComputeCusum(
    const std::vector<TDriftPoint>& points, const TCusumParams& p, TDriftSides sides, TAfterAlarm after)
{
    std::vector<TCusumPoint> out;
    out.reserve(points.size());
    TSide up;
    TSide down;
    int segment = 0;
    bool fresh = true;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const TDriftPoint& v = points[k];
        auto index = static_cast<int>(k);
        // The head start is half the alarm limit in units of this value's sigma, or 0 when it is
        // off.
        double start = p.headStart ? p.h * v.sigma / 2 : 0;
        if (fresh || v.segment != segment) {
            up.Start(start, index - 1);
            down.Start(sides == TDriftSides::Both ? start : 0, index - 1);
            segment = v.segment;
            fresh = false;
        }
        TCusumPoint c;
        if (!v.excluded) {
            up.Add(v.x - (v.target + p.k * v.sigma), index);
            if (sides == TDriftSides::Both)
                down.Add((v.target - p.k * v.sigma) - v.x, index);
        }
        c.upper = up.c;
        c.lower = down.c;
        c.nUpper = up.n;
        c.nLower = down.n;
        // Without scatter the limit is NaN and the point is not judged, so neither alarm flag is
        // set.
        c.limit = v.sigma > 0 ? p.h * v.sigma : std::numeric_limits<double>::quiet_NaN();
        c.judged = !v.excluded && v.sigma > 0;
        if (c.judged) {
            c.alarmUpper = up.c > c.limit;
            c.alarmLower = down.c > c.limit;
        }
        if (c.alarmUpper) {
            c.shiftStart = up.zeroAt;
            // For example, target 10, k 0.5, sigma 2 and C+ = 6 after N+ = 3 values give 10 + 1 +
            // 6 / 3 = 13.
            c.newMean = v.target + p.k * v.sigma + up.c / std::max(up.n, 1);
        } else if (c.alarmLower) {
            c.shiftStart = down.zeroAt;
            c.newMean = v.target - p.k * v.sigma - down.c / std::max(down.n, 1);
        }
        out.push_back(c);
        // Restarting with this index as the last zero dates any later shift after this alarm.
        if (c.Alarm() && after == TAfterAlarm::Restart) {
            up.Start(start, index);
            down.Start(sides == TDriftSides::Both ? start : 0, index);
        }
    }
    return out;
}

}
