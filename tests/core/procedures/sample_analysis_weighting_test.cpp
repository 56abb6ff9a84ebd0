#include "procedures/sample_analysis/sample_analysis_compute.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "stats/weighted_regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zam {

// A sample analysis on the weighted calibration of the hand case
// (tests/data/weighted_calibration/derive_weighted.py, weighting 1/x): the
// content of the mean of two signals 0.5 and its interval with the weight at
// the content, s_x0 = 0.016476558983055674298.
TEST(SampleAnalysisWeighting, TakesTheWeightAtTheContent)
{
    const std::vector<double> x { 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2 };
    const std::vector<double> y { 0.0192, 0.0143, 0.0581, 0.0876, 0.224, 0.371, 1.09, 1.96, 4.08 };
    namespace rn = pak::resnum;
    TSampleAnalysisInput in;
    in.p = 95;
    in.function = 1;
    const double a = 0.0051437753028465210063, b = 2.0226270327604585099, se = 0.013642010200723397872;
    auto& c = in.calibration;
    c[rn::kDx] = 3;
    c[rn::kDy] = 4;
    c[rn::kN] = 9;
    c[rn::kXMin] = 0.005;
    c[rn::kXMax] = 2;
    c[rn::kXMean] = 0.023166023166023166023;
    c[rn::kYMean] = 0.052;
    c[rn::kLinA] = a;
    c[rn::kLinA + 1] = b;
    c[rn::kLinA + 2] = se;
    c[rn::kLinA + 3] = se / b;
    c[rn::kLinA + 5] = 0.085170018336041502065;
    in.weights = WeightsOf(TWeighting::InvX, x, y);
    SetLine(in.weights, a, b);
    in.rows.push_back({ { 0.5, 0.5 }, 0 });
    TSampleAnalysisResult r = ComputeSampleAnalysis(in);
    ASSERT_EQ(r.samples.size(), 1U);
    const TSampleResult& s = r.samples[0];
    ASSERT_TRUE(s.hasResult);
    EXPECT_NEAR(s.x, 0.24466014578168635348, 1E-12);
    ASSERT_TRUE(s.dx.has_value());
    EXPECT_NEAR(*s.dx / r.t, 0.016476558983055674298, 1E-12);
    EXPECT_NE(r.equation.find(" (gewichtet 1/x)"), std::string::npos) << r.equation;

    // unweighted, the same numbers give the interval with the mean weight 1
    in.weights = TWeightModel();
    TSampleAnalysisResult plain = ComputeSampleAnalysis(in);
    EXPECT_GT(*s.dx, 2 * *plain.samples[0].dx);
    EXPECT_EQ(plain.equation.find("gewichtet"), std::string::npos);
}

}
