#include "base/section_file.h"
#include "output/result_json.h"
#include "procedures/method_comparison/method_comparison_calc.h"
#include "procedures/method_comparison/method_comparison_fields.h"
#include "procedures/method_comparison/method_comparison_stored.h"
#include "procedures/procedure_head.h"
#include "procedures/result_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zam {

namespace {
    // A part with one member of every kind a field can fill.
    struct TPart {
        double real = 0;
        bool flag = false;
        int count = 0;
        long long longCount = 0;
        TEstimate estimate, line;
    };

    constexpr TResultField<TPart> kPartFields[] = {
        { .position = 0, .slot = MemberSlot<&TPart::real>, .json = "real" },
        { .position = 1, .slot = MemberSlot<&TPart::flag>, .json = "flag" },
        { .position = 2, .slot = MemberSlot<&TPart::count>, .json = "count" },
        { .position = 3, .slot = MemberSlot<&TPart::longCount>, .json = "long_count" },
        { .position = 4, .slot = MemberSlot<&TPart::estimate>, .json = "estimate", .openBounds = true },
        { .position = 9, .slot = MemberSlot<&TPart::line> },
    };
}

// How each kind of field is read from stored reals: the flag above one half,
// the count rounded to the nearest (a half to even) and at least 0, the long count cut,
// an estimate's open flags after its bounds; a field without open flags
// keeps its bounds closed.
TEST(ResultField, EachKindReadsAsStoredAndWritesBack)
{
    struct TCase {
        std::vector<double> stored;
        double real;
        bool flag;
        int count;
        long long longCount;
        bool lowerOpen, upperOpen;
    };
    const TCase cases[] = {
        { { 1.5, 0.6, 2.6, 7.9, 3, 2, 4, 1, 0, 8, 7, 9 }, 1.5, true, 3, 7, true, false },
        { { -2, 0.4, -3, -1, 3, 2, 4, 0, 1, 8, 7, 9 }, -2, false, 0, 0, false, true },
        { { 0, 0.5, 2.5, 0, 3, 2, 4, 0, 0, 8, 7, 9 }, 0, false, 2, 0, false, false },
    };
    for (const TCase& c : cases) {
        TPart part;
        ReadFields(c.stored, 0, part, kPartFields);
        EXPECT_EQ(part.real, c.real);
        EXPECT_EQ(part.flag, c.flag);
        EXPECT_EQ(part.count, c.count);
        EXPECT_EQ(part.longCount, c.longCount);
        EXPECT_EQ(part.estimate.value, 3);
        EXPECT_EQ(part.estimate.ci.lower, 2);
        EXPECT_EQ(part.estimate.ci.upper, 4);
        EXPECT_EQ(part.estimate.ci.lowerOpen, c.lowerOpen);
        EXPECT_EQ(part.estimate.ci.upperOpen, c.upperOpen);
        EXPECT_EQ(part.line.value, 8);
        EXPECT_FALSE(part.line.ci.lowerOpen || part.line.ci.upperOpen);

        std::vector<double> written(c.stored.size(), -99);
        WriteFields(written, 0, part, kPartFields);
        std::vector<double> expected { c.real, c.flag ? 1.0 : 0.0, static_cast<double>(c.count),
            static_cast<double>(c.longCount), 3, 2, 4, c.lowerOpen ? 1.0 : 0.0, c.upperOpen ? 1.0 : 0.0, 8, 7,
            9 };
        EXPECT_EQ(written, expected);
    }
}

TEST(ResultField, JsonNamesEachFieldAndLeavesAnOpenBoundNull)
{
    TPart part { 1.25, true, 4, 12, { 3, { 2, 4, true, false } }, {} };
    TJson o;
    PutJsonFields(o, part, kPartFields);
    EXPECT_EQ(o.dump(),
        R"({"real":1.25,"flag":true,"count":4,"long_count":12,"estimate":3.0,"estimate_lower":null,)"
        R"("estimate_upper":4.0})");
}

// Every position of the method comparison's [RESNUM] is taken by exactly one
// field of its tables, or is one of the three the procedure keeps itself; a
// decision level's, a pair's and a cusum step's record likewise.
TEST(ResultField, MethodComparisonTablesTakeEveryPositionOnce)
{
    namespace f = mvg::fields;
    namespace rn = mvg::resnum;
    std::vector<int> uses;
    CountFieldPositions<TMvgResult>(f::kResult, uses);
    CountFieldPositions<TPassingBablok>(f::kPassingBablok, uses);
    CountFieldPositions<TMvgLambda>(f::kLambda, uses);
    CountFieldPositions<TDeming>(f::kDeming, uses);
    CountFieldPositions<TDeming>(f::kDemingLine, uses);
    CountFieldPositions<TBlandAltman>(f::kBlandAltman, uses);
    CountFieldPositions<TMvgVerdict>(f::kVerdict, uses);
    uses.resize(rn::kCount);
    for (int own : { rn::kDecimals, rn::kLambdaSource, rn::kRegression })
        ++uses[static_cast<std::size_t>(own)];
    for (int i = 0; i < rn::kCount; ++i)
        EXPECT_EQ(uses[static_cast<std::size_t>(i)], 1) << "[RESNUM] " << i;

    std::vector<int> bias;
    CountFieldPositions<TMvgBias>(f::kBias, bias);
    EXPECT_EQ(bias, std::vector<int>(mvg::bias::kStride, 1));

    std::vector<int> pair;
    CountFieldPositions<TMvgPair>(f::kPair, pair);
    pair.resize(mvg::pairdata::kStride);
    for (int own : { mvg::pairdata::kMean, mvg::pairdata::kDifference })
        ++pair[static_cast<std::size_t>(own)];
    EXPECT_EQ(pair, std::vector<int>(mvg::pairdata::kStride, 1));

    std::vector<int> cusum;
    CountFieldPositions<TCusumStep>(f::kCusumStep, cusum);
    EXPECT_EQ(cusum, std::vector<int>(mvg::cusumdata::kStride, 1));
}

// A [RESNUM] written by hand at the positions of the file format: each value
// lands in its member. The value at position i is i + 0.25 (flags then all
// true, counts rounded), so a field bound to the wrong position shows.
TEST(ResultField, MethodComparisonStoredPositionsReachTheirMembers)
{
    std::vector<double> num;
    for (int i = 0; i < mvg::resnum::kFirstBias + mvg::bias::kStride; ++i)
        num.push_back(i + 0.25);
    TSectionFile list;
    WriteFiniteSection(list, mvg::section::kResNum, num);
    TMvgStored s = ReadStoredMvg(list, "hand.mvg");
    const TMvgResult& r = s.result;
    ASSERT_TRUE(s.computed);
    struct TCase {
        const char* name;
        double read, expected;
    };
    const TCase cases[] = {
        { "n", static_cast<double>(r.n), 1 },
        { "level", r.level, 2.25 },
        { "pb slope upper", r.passingBablok.slope.ci.upper, 7.25 },
        { "pb intercept", r.passingBablok.intercept.value, 10.25 },
        { "pb slopes (cut)", static_cast<double>(r.passingBablok.slopes), 15 },
        { "pb below", static_cast<double>(r.passingBablok.below), 18 },
        { "cusum statistic", r.passingBablok.cusumStatistic, 20.25 },
        { "cusum critical", r.passingBablok.cusumCritical, 21.25 },
        { "sd B", r.lambda.sdB, 25.25 },
        { "df A", static_cast<double>(r.lambda.dfA), 26 },
        { "deming lambda", r.deming.lambda, 30.25 },
        { "lambda value", r.lambda.value, 30.25 },
        { "deming intercept lower", r.deming.intercept.ci.lower, 35.25 },
        { "deming t", r.deming.t, 39.25 },
        { "ba mean upper", r.blandAltman.meanDifference.ci.upper, 43.25 },
        { "ba sd", r.blandAltman.sdDifference, 44.25 },
        { "ba upper loa", r.blandAltman.loaUpper.value, 48.25 },
        { "ba proportional intercept", r.blandAltman.proportionalIntercept, 56.25 },
        { "deming covariance", r.deming.covariance, 65.25 },
        { "bias level", r.biases.at(0).level, 66.25 },
        { "bias upper", r.biases.at(0).bias.ci.upper, 70.25 },
        { "bias percent", r.biases.at(0).percent, 74.25 },
        { "bias allowed", r.biases.at(0).allowed, 76.25 },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.read, c.expected) << c.name;
    EXPECT_TRUE(r.passingBablok.slope.ci.upperOpen && r.verdict.biasWithin && r.biases.at(0).ciWithin);
    EXPECT_EQ(r.verdict.regression, TMvgRegression::Deming);
}

// The writer puts every field where the reader finds it: a result with a
// distinct value in each field comes back whole.
TEST(ResultField, MethodComparisonWrittenResultReadsBack)
{
    TMvgResult r;
    r.evaluated = true;
    r.n = 0; // no pairs: the reader keeps n to the pairs it finds
    r.level = 0.9;
    r.passingBablok = { true, { 1.01, { 0.98, 1.04, false, true } }, { -0.2, { -0.5, 0.1, true, false } }, 45,
        2, {}, 3, 4, 0.75, 0.5, 1.36, true };
    r.lambda = { TMvgLambdaSource::Replicates, true, 1.6, 0.3, 0.4, 9, 8 };
    r.deming
        = { true, false, 1.6, { 1.02, { 0.99, 1.05 } }, { -0.3, { -0.6, 0.0 } }, 0.015, 0.14, -0.001, 2.1 };
    r.blandAltman.relative = true;
    r.blandAltman.sdDifference = 2.5;
    r.blandAltman.loaUpper = { 5.1, { 4.2, 6.3 } };
    r.verdict.regression = TMvgRegression::Deming;
    r.verdict.deming.interceptContainsZero = true;
    r.biases.push_back({ 20, true, { 0.4, { 0.1, 0.7, false, true } }, true, 2, true, 1.5, true, false });
    TSectionFile list;
    WriteMvgSections(list, r, 3);
    // a coded real keeps about twelve digits
    auto Near = [](double read, double written) { EXPECT_NEAR(read, written, 1E-11 * std::fabs(written)); };
    TMvgStored s = ReadStoredMvg(list, "written.mvg");
    const TMvgResult& b = s.result;
    EXPECT_EQ(s.decimals, 3);
    Near(b.level, 0.9);
    EXPECT_EQ(b.passingBablok.slope.ci.upperOpen, true);
    EXPECT_EQ(b.passingBablok.intercept.ci.lowerOpen, true);
    EXPECT_EQ(b.passingBablok.slopes, 45);
    EXPECT_EQ(b.passingBablok.above, 3);
    Near(b.passingBablok.cusumCritical, 1.36);
    EXPECT_EQ(b.lambda.source, TMvgLambdaSource::Replicates);
    EXPECT_EQ(b.lambda.dfB, 8);
    EXPECT_EQ(b.deming.ciComputable, false);
    Near(b.deming.intercept.ci.lower, -0.6);
    Near(b.deming.covariance, -0.001);
    Near(b.blandAltman.sdDifference, 2.5);
    Near(b.blandAltman.loaUpper.ci.upper, 6.3);
    EXPECT_EQ(b.verdict.regression, TMvgRegression::Deming);
    EXPECT_TRUE(b.verdict.deming.interceptContainsZero);
    ASSERT_EQ(b.biases.size(), 1U);
    EXPECT_EQ(b.biases[0].bias.ci.upperOpen, true);
    Near(b.biases[0].allowed, 1.5);
    EXPECT_FALSE(b.biases[0].ciWithin);
}

}
