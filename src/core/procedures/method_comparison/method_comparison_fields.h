#pragma once

#include "procedures/method_comparison/method_comparison_compute.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "procedures/result_field.h"

namespace zam {

// The result fields of a method comparison file: each stored number once,
// with the member of TMvgResult it fills, its name in show --json and its
// row in the total export (see procedures/result_field.h). Positions are
// the layout's. The stored reader and the writer go through every table;
// the JSON and the export write the named rows in the order given here.
namespace mvg::fields {
    // The estimates of the tables at the layout's named positions.
    static_assert(EstimateOrder(resnum::kPbSlope, resnum::kPbSlopeLower, resnum::kPbSlopeUpper,
        resnum::kPbSlopeLowerOpen, resnum::kPbSlopeUpperOpen));
    static_assert(EstimateOrder(resnum::kPbIntercept, resnum::kPbInterceptLower, resnum::kPbInterceptUpper,
        resnum::kPbInterceptLowerOpen, resnum::kPbInterceptUpperOpen));
    static_assert(EstimateOrder(resnum::kDmSlope, resnum::kDmSlopeLower, resnum::kDmSlopeUpper));
    static_assert(EstimateOrder(resnum::kDmIntercept, resnum::kDmInterceptLower, resnum::kDmInterceptUpper));
    static_assert(EstimateOrder(resnum::kBaMean, resnum::kBaMeanLower, resnum::kBaMeanUpper));
    static_assert(EstimateOrder(resnum::kBaLoaLower, resnum::kBaLoaLowerLower, resnum::kBaLoaLowerUpper));
    static_assert(EstimateOrder(resnum::kBaLoaUpper, resnum::kBaLoaUpperLower, resnum::kBaLoaUpperUpper));
    static_assert(EstimateOrder(resnum::kBaPropSlope, resnum::kBaPropSlopeLower, resnum::kBaPropSlopeUpper));
    static_assert(EstimateOrder(bias::kBias, bias::kLower, bias::kUpper, bias::kLowerOpen, bias::kUpperOpen));

    // [RESNUM]: the evaluation as a whole (its position 3, the decimals, is the
    // stored file's, see TMvgStored::decimals).
    inline constexpr TResultField<TMvgResult> kResult[] = {
        { .position = resnum::kEvaluated, .slot = MemberSlot<&TMvgResult::evaluated> },
        { .position = resnum::kN, .slot = MemberSlot<&TMvgResult::n> },
        { .position = resnum::kLevel, .slot = MemberSlot<&TMvgResult::level> },
    };
    // [RESNUM]: Passing-Bablok; the JSON object "passing_bablok" and the export
    // rows in this order.
    inline constexpr TResultField<TPassingBablok> kPassingBablok[] = {
        { .position = resnum::kPbComputable, .slot = MemberSlot<&TPassingBablok::computable> },
        { .position = resnum::kPbSlope,
            .slot = MemberSlot<&TPassingBablok::slope>,
            .json = "slope",
            .text = "Steigung b",
            .format = TFieldFormat::Ratio,
            .openBounds = true },
        { .position = resnum::kPbIntercept,
            .slot = MemberSlot<&TPassingBablok::intercept>,
            .json = "intercept",
            .text = "Achsenabschnitt a",
            .format = TFieldFormat::Data,
            .unit = TFieldUnit::Y,
            .openBounds = true },
        { .position = resnum::kPbLinear, .slot = MemberSlot<&TPassingBablok::linear>, .json = "linear" },
        { .position = resnum::kPbSlopes, .slot = MemberSlot<&TPassingBablok::slopes>, .json = "slopes" },
        { .position = resnum::kPbShift, .slot = MemberSlot<&TPassingBablok::shift>, .json = "shift" },
        { .position = resnum::kPbCusumStatistic,
            .slot = MemberSlot<&TPassingBablok::cusumStatistic>,
            .json = "cusum_statistic",
            .text = "Cusum-Prüfwert",
            .format = TFieldFormat::Fixed4 },
        { .position = resnum::kPbCusumCritical,
            .slot = MemberSlot<&TPassingBablok::cusumCritical>,
            .json = "cusum_critical",
            .text = "Cusum-Vergleichswert",
            .format = TFieldFormat::Fixed4 },
        { .position = resnum::kPbAbove, .slot = MemberSlot<&TPassingBablok::above> },
        { .position = resnum::kPbBelow, .slot = MemberSlot<&TPassingBablok::below> },
        { .position = resnum::kPbCusumMax, .slot = MemberSlot<&TPassingBablok::cusumMax> },
    };
    // [RESNUM]: the error ratio from replicates (its source at kLambdaSource).
    inline constexpr TResultField<TMvgLambda> kLambda[] = {
        { .position = resnum::kLambdaSdA, .slot = MemberSlot<&TMvgLambda::sdA> },
        { .position = resnum::kLambdaSdB, .slot = MemberSlot<&TMvgLambda::sdB> },
        { .position = resnum::kLambdaDfA, .slot = MemberSlot<&TMvgLambda::dfA> },
        { .position = resnum::kLambdaDfB, .slot = MemberSlot<&TMvgLambda::dfB> },
    };
    // [RESNUM]: Deming; "lambda" is written also when the line is not computable.
    inline constexpr TResultField<TDeming> kDeming[] = {
        { .position = resnum::kDmLambda,
            .slot = MemberSlot<&TDeming::lambda>,
            .json = "lambda",
            .text = "Lambda",
            .format = TFieldFormat::UpTo4 },
        { .position = resnum::kDmComputable, .slot = MemberSlot<&TDeming::computable> },
        { .position = resnum::kDmCiComputable, .slot = MemberSlot<&TDeming::ciComputable> },
        { .position = resnum::kDmSlopeSe, .slot = MemberSlot<&TDeming::slopeSe> },
        { .position = resnum::kDmInterceptSe, .slot = MemberSlot<&TDeming::interceptSe> },
        { .position = resnum::kDmT, .slot = MemberSlot<&TDeming::t> },
        { .position = resnum::kDmCovariance, .slot = MemberSlot<&TDeming::covariance> },
    };
    // [RESNUM]: the line of Deming, written when computable.
    inline constexpr TResultField<TDeming> kDemingLine[] = {
        { .position = resnum::kDmSlope,
            .slot = MemberSlot<&TDeming::slope>,
            .json = "slope",
            .text = "Steigung b",
            .format = TFieldFormat::Ratio },
        { .position = resnum::kDmIntercept,
            .slot = MemberSlot<&TDeming::intercept>,
            .json = "intercept",
            .text = "Achsenabschnitt a",
            .format = TFieldFormat::Data,
            .unit = TFieldUnit::Y },
    };
    // [RESNUM]: Bland-Altman; the named rows open the JSON object
    // "bland_altman" (the limits of agreement follow there as values only).
    inline constexpr TResultField<TBlandAltman> kBlandAltman[] = {
        { .position = resnum::kBaRelative, .slot = MemberSlot<&TBlandAltman::relative>, .json = "relative" },
        { .position = resnum::kBaMean,
            .slot = MemberSlot<&TBlandAltman::meanDifference>,
            .json = "mean_difference",
            .text = "Mittlere Differenz",
            .format = TFieldFormat::Difference,
            .unit = TFieldUnit::Difference },
        { .position = resnum::kBaSd,
            .slot = MemberSlot<&TBlandAltman::sdDifference>,
            .json = "sd_difference",
            .text = "Standardabweichung",
            .format = TFieldFormat::Difference,
            .unit = TFieldUnit::Difference },
        { .position = resnum::kBaLoaLower,
            .slot = MemberSlot<&TBlandAltman::loaLower>,
            .text = "Untere Übereinstimmungsgrenze",
            .format = TFieldFormat::Difference,
            .unit = TFieldUnit::Difference },
        { .position = resnum::kBaLoaUpper,
            .slot = MemberSlot<&TBlandAltman::loaUpper>,
            .text = "Obere Übereinstimmungsgrenze",
            .format = TFieldFormat::Difference,
            .unit = TFieldUnit::Difference },
        { .position = resnum::kBaT, .slot = MemberSlot<&TBlandAltman::t> },
        { .position = resnum::kBaPropComputable, .slot = MemberSlot<&TBlandAltman::proportionalComputable> },
        { .position = resnum::kBaPropSlope, .slot = MemberSlot<&TBlandAltman::proportionalSlope> },
        { .position = resnum::kBaPropIntercept, .slot = MemberSlot<&TBlandAltman::proportionalIntercept> },
        { .position = resnum::kBaPropBias, .slot = MemberSlot<&TBlandAltman::proportionalBias> },
    };
    // [RESNUM]: the verdict (the regression of the bias at kRegression); the
    // JSON object "verdicts" after "regression".
    inline constexpr TResultField<TMvgVerdict> kVerdict[] = {
        { .position = resnum::kPbSlopeContainsOne,
            .slot = [](TMvgVerdict& p) -> TFieldSlot { return &p.passingBablok.slopeContainsOne; },
            .json = "passing_bablok_slope_contains_1" },
        { .position = resnum::kPbInterceptContainsZero,
            .slot = [](TMvgVerdict& p) -> TFieldSlot { return &p.passingBablok.interceptContainsZero; },
            .json = "passing_bablok_intercept_contains_0" },
        { .position = resnum::kDmSlopeContainsOne,
            .slot = [](TMvgVerdict& p) -> TFieldSlot { return &p.deming.slopeContainsOne; },
            .json = "deming_slope_contains_1" },
        { .position = resnum::kDmInterceptContainsZero,
            .slot = [](TMvgVerdict& p) -> TFieldSlot { return &p.deming.interceptContainsZero; },
            .json = "deming_intercept_contains_0" },
        { .position = resnum::kBiasJudged, .slot = MemberSlot<&TMvgVerdict::biasJudged> },
        { .position = resnum::kBiasWithin, .slot = MemberSlot<&TMvgVerdict::biasWithin> },
    };
    // [RESNUM] from resnum::kFirstBias: one record a decision level.
    inline constexpr TResultField<TMvgBias> kBias[] = {
        { .position = bias::kLevel, .slot = MemberSlot<&TMvgBias::level> },
        { .position = bias::kComputable, .slot = MemberSlot<&TMvgBias::computable> },
        { .position = bias::kBias, .slot = MemberSlot<&TMvgBias::bias>, .openBounds = true },
        { .position = bias::kHasPercent, .slot = MemberSlot<&TMvgBias::hasPercent> },
        { .position = bias::kPercent, .slot = MemberSlot<&TMvgBias::percent> },
        { .position = bias::kJudged, .slot = MemberSlot<&TMvgBias::judged> },
        { .position = bias::kAllowed, .slot = MemberSlot<&TMvgBias::allowed> },
        { .position = bias::kWithin, .slot = MemberSlot<&TMvgBias::within> },
        { .position = bias::kCiWithin, .slot = MemberSlot<&TMvgBias::ciWithin> },
    };

    // [PAIRDATA]: one record a pair (the Bland-Altman mean and difference of
    // the pair follow at pairdata::kMean and kDifference).
    inline constexpr TResultField<TMvgPair> kPair[] = {
        { .position = pairdata::kRow, .slot = MemberSlot<&TMvgPair::row> },
        { .position = pairdata::kA, .slot = MemberSlot<&TMvgPair::a> },
        { .position = pairdata::kB, .slot = MemberSlot<&TMvgPair::b> },
        { .position = pairdata::kCountA, .slot = MemberSlot<&TMvgPair::countA> },
        { .position = pairdata::kCountB, .slot = MemberSlot<&TMvgPair::countB> },
    };
    // [CUSUMDATA]: one record a cusum step.
    inline constexpr TResultField<TCusumStep> kCusumStep[] = {
        { .position = cusumdata::kPoint, .slot = MemberSlot<&TCusumStep::point> },
        { .position = cusumdata::kResidual, .slot = MemberSlot<&TCusumStep::residual> },
        { .position = cusumdata::kScore, .slot = MemberSlot<&TCusumStep::score> },
        { .position = cusumdata::kCusum, .slot = MemberSlot<&TCusumStep::cusum> },
    };

    // Every table of the fixed positions of [RESNUM] with the part of the
    // result it fills: visit(part, table) for each, so that the reader and
    // the writer list them once (Result is TMvgResult or const TMvgResult).
    template <class Result, class Visit> void VisitResNumTables(Result& r, Visit visit)
    {
        visit(r, kResult);
        visit(r.passingBablok, kPassingBablok);
        visit(r.lambda, kLambda);
        visit(r.deming, kDeming);
        visit(r.deming, kDemingLine);
        visit(r.blandAltman, kBlandAltman);
        visit(r.verdict, kVerdict);
    }
}

}
