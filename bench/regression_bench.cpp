/*
 * Times the regression statistics of one fixed 60-point calibration; the data are built once,
 * outside the timed loop.
 */
#include "stats/distributions.h"
#include "stats/regression.h"
#include "stats/regression_intervals.h"
#include "stats/regression_outliers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// The statistics of a 60-point calibration: both fits with outlier search,
// the quantiles and both quantification limit searches.
void BM_CalibrationStatistics60(benchmark::State& state)
{
    std::vector<double> x;
    std::vector<double> y;
    // x runs from 0.5 to 15.25 in steps of 0.25, and y lies near 0.01 + 0.118 x with a sine
    // scatter of at most 0.003.
    for (int i = 0; i < 60; ++i) {
        x.push_back(0.5 + i * 0.25);
        y.push_back(0.01 + 0.118 * x.back() + 0.003 * std::sin(i * 1.7));
    }
    // A rise of 0.2, far beyond that scatter, gives both outlier searches one point to find.
    y[17] += 0.2;
    for (auto _ : state) {
        auto lin = zam::FitLinearWithOutliers(x, y, 0.01, false);
        auto quad = zam::FitQuadraticWithOutliers(x, y, 0.01, false);
        // 58 and 57 are 60 minus 2 and 60 minus 3.
        double t = zam::TQuantile(58, 0.005);
        double f = zam::FQuantile(1, 57, 0.01);
        double q1 = zam::QuantificationLimit(lin.fit, 0.5, { 1, t }, 33.3);
        double q2 = zam::QuantificationLimit(quad.fit, 0.5, { 1, t }, 33.3);
        benchmark::DoNotOptimize(lin.fit.b + quad.fit.c + t + f + q1 + q2);
    }
}
BENCHMARK(BM_CalibrationStatistics60)->Unit(benchmark::kMicrosecond);

}
