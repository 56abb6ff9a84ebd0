#include "stats/deming.h"
#include "stats/distributions.h"
#include "support/method_comparison_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zam {

namespace {
    // The exact t(48, 0.025) (mpmath) that the published intervals use, as
    // the method comparison does: the published intervals hold as they stand.
    constexpr double kExactT48 = 2.010634757624232;

    struct TReference {
        double estimate, lower, upper;
    };

    void ExpectEstimate(const TEstimate& e, const TReference& ref, double tRatio, const std::string& what)
    {
        EXPECT_NEAR(e.value, ref.estimate, 1E-10 * std::fabs(ref.estimate)) << what;
        double lower = ref.estimate + (ref.lower - ref.estimate) * tRatio;
        double upper = ref.estimate + (ref.upper - ref.estimate) * tRatio;
        // the published intervals carry about seven digits of their half widths
        EXPECT_NEAR(e.ci.lower, lower, 1E-6 * std::fabs(ref.lower - ref.estimate)) << what << " lower";
        EXPECT_NEAR(e.ci.upper, upper, 1E-6 * std::fabs(ref.upper - ref.estimate)) << what << " upper";
    }
}

TEST(Deming, PublishedJackknifeResultsOfTheTestCaseCollection)
{
    // AnalyzeIT reference results of the test case collection, as published
    // with the R package mcr (inst/unitTests/TestCaseCollection/*.xml,
    // algorithms Deming.1 and Deming.121, CIMethod jackknife, Bias at 1, 10
    // and 100). Their ErrorRatio is var(errors of x) / var(errors of y),
    // the inverse of lambda here: 1.21 there is 1 / 1.21 here. The bias at
    // Xc is the line's value there minus Xc.
    struct TCase {
        const char* name;
        double errorRatio;
        TReference intercept, slope;
        std::array<TReference, 3> bias;
    };
    const TCase cases[] {
        { "td15", 1, { -0.505729735057073, -3.06557290114323, 2.05411343102908 },
            { 0.998922574014433, 0.904225546852836, 1.09361960117603 },
            { { { -0.5068071610, -2.9902456299816, 1.97663130789632 },
                { -0.516503994912743, -2.38908787854222, 1.35607988871673 },
                { -0.613472333613766, -8.14993524912432, 6.92299058189679 } } } },
        { "td15", 1.21, { -0.708594035342613, -3.2419770759952, 1.82478900530997 },
            { 1.00329228321811, 0.909809514645456, 1.09677505179076 },
            { { { -0.705301752124507, -3.16427218313045, 1.75366867888143 },
                { -0.675671203161549, -2.54371875379321, 1.19237634747011 },
                { -0.379365713531976, -7.84830151579215, 7.0895700887282 } } } },
        { "td41", 1, { -5.04645256155241, -12.4604580034375, 2.36755288033263 },
            { 1.06738449814271, 0.8601602492072, 1.27460874707822 },
            { { { -4.9790680634097, -12.1938784215264, 2.23574229470703 },
                { -4.37260758012529, -9.82167767018609, 1.07646250993551 },
                { 1.69199725271882, -12.0445730017234, 15.428567507161 } } } },
        { "td41", 1.21, { -5.62594848494648, -13.3819872218693, 2.13009025197638 },
            { 1.07870976478824, 0.86553760575191, 1.29188192382458 },
            { { { -5.54723872015824, -13.0983387681587, 2.00386132784221 },
                { -4.83885083706403, -10.572584402223, 0.894882728094926 },
                { 2.24502799387798, -11.7668633295082, 16.2569193172642 } } } },
        { "td9", 1, { -2.24549624285012E-06, -6.64799608893648E-06, 2.15700360323625E-06 },
            { 1.02538496851441, 0.89984994312236, 1.15091999390645 },
            { { { 0.0253827230181628, -0.100148271223592, 0.150913717259917 },
                { 0.253847439647814, -1.00149878311113, 1.50919366240675 },
                { 2.53849460594432, -10.0150039020976, 15.0919931139863 } } } },
        { "td13", 1, { -2245496.24285011, -6647996.08893649, 2157003.60323628 },
            { 1.02538496851441, 0.89984994312236, 1.15091999390645 },
            { { { -2245496.21746514, -6647995.94860499, 2157003.51367471 },
                { -2245495.98900042, -6647994.68562145, 2157002.70762061 },
                { -2245493.70435325, -6647982.05578864, 2156994.64708213 } } } },
    };
    const double tRatio = 1; // exact t: the published intervals as they stand
    for (const TCase& c : cases) {
        std::string what = std::string(c.name) + " ratio " + std::to_string(c.errorRatio);
        test::TPairedData d = test::ReadPairedData(c.name);
        ASSERT_EQ(d.x.size(), 50U) << what;
        TDeming f = Deming(d.x, d.y, 1 / c.errorRatio, 0.95);
        ASSERT_TRUE(f.computable && f.ciComputable) << what;
        EXPECT_NEAR(f.t, kExactT48, 1E-12);
        ExpectEstimate(f.intercept, c.intercept, tRatio, what + " intercept");
        ExpectEstimate(f.slope, c.slope, tRatio, what + " slope");
        const double levels[] { 1, 10, 100 };
        for (std::size_t k = 0; k < 3; ++k) {
            TEstimate line = DemingLineAt(f, levels[k]);
            TEstimate bias { line.value - levels[k],
                { line.ci.lower - levels[k], line.ci.upper - levels[k] } };
            ExpectEstimate(bias, c.bias[k], tRatio, what + " bias at " + std::to_string(levels[k]));
        }
    }
}

TEST(Deming, DegenerateDataAreNoLineOrNoIntervalNeverNaN)
{
    struct TCase {
        const char* what;
        std::vector<double> x, y;
        double lambda;
        bool computable, ciComputable;
        std::optional<double> slope;
    };
    for (const TCase& c : {
             TCase { "y constant: flat", { 1, 2, 3, 4 }, { 5, 5, 5, 5 }, 1, true, true, 0 },
             TCase { "x constant: vertical", { 2, 2, 2, 2 }, { 1, 2, 3, 4 }, 1, false, false, {} },
             TCase { "a fit without one point is vertical", { 1, 1, 2 }, { 1, 2, 3 }, 1, true, false, {} },
             TCase { "two points", { 1, 2 }, { 1, 3 }, 1, true, false, 2 },
             TCase { "lambda zero", { 1, 2, 3 }, { 1, 2, 4 }, 0, false, false, {} },
         }) {
        TDeming f = Deming(c.x, c.y, c.lambda, 0.95);
        EXPECT_EQ(f.computable, c.computable) << c.what;
        EXPECT_EQ(f.ciComputable, c.ciComputable) << c.what;
        if (c.slope) {
            EXPECT_NEAR(f.slope.value, *c.slope, 1E-15) << c.what;
        }
        if (!f.ciComputable) {
            EXPECT_TRUE(f.slope.ci.lowerOpen && f.slope.ci.upperOpen) << c.what;
        }
        TEstimate at = DemingLineAt(f, 3);
        for (double v : { f.slope.value, f.intercept.value, f.slopeSe, f.interceptSe, f.covariance, at.value,
                 at.ci.lower, at.ci.upper })
            EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
}

}
