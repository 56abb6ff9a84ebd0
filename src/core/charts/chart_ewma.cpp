/*
 * Runs the EWMA chart over the points in one pass and returns one result per input point, so
 * output indices match input indices; z, the count i and the last judged point start again at each
 * new segment.
 */
#include "charts/chart_ewma.h"

#include "stats/run_length_chain.h"

#include <cmath>
#include <limits>

namespace zam {

std::vector<TEwmaPoint> ComputeEwma(
    const std::vector<TDriftPoint>& points, const TEwmaParams& p, TDriftSides sides, TAfterAlarm after)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<TEwmaPoint> out;
    out.reserve(points.size());
    // The asymptotic limit factor; lambda = 0.2 gives sqrt(0.2 / 1.8) ≈ 0.333.
    double width = std::sqrt(p.lambda / (2 - p.lambda));
    double z = 0;
    int i = 0;
    int segment = 0;
    TEwmaPoint held { kNaN, kNaN, kNaN, false, false };
    bool fresh = true;
    for (const TDriftPoint& v : points) {
        if (fresh || v.segment != segment) {
            z = v.target;
            i = 0;
            segment = v.segment;
            held = { kNaN, kNaN, kNaN, false, false };
            fresh = false;
        }
        // A skipped value repeats the last point's z and limits without alarm or judgement and
        // leaves z and i untouched.
        if (v.excluded) {
            out.push_back({ held.z, held.lower, held.upper, false, false });
            continue;
        }
        ++i;
        z = p.lambda * v.x + (1 - p.lambda) * z;
        TEwmaPoint e { z, kNaN, kNaN, false, false };
        // Without positive sigma the limits stay NaN and no alarm can be raised.
        if (v.sigma > 0) {
            double half = p.L * v.sigma * width * EwmaTimeFactor(p.lambda, i, !p.asymptotic)
                * EwmaStartFactor(i, p.fastStart);
            e.upper = v.target + half;
            e.lower = sides == TDriftSides::Both ? v.target - half : -std::numeric_limits<double>::infinity();
            e.alarm = z > e.upper || z < e.lower;
            e.judged = true;
        }
        out.push_back(e);
        held = e;
        // A restart keeps held, so a skipped value right after it repeats the alarming point's z
        // and limits.
        if (e.alarm && after == TAfterAlarm::Restart) {
            z = v.target;
            i = 0;
        }
    }
    return out;
}

}
