#pragma once

#include "procedures/method_comparison/method_comparison_checks.h"
#include "stats/bland_altman.h"
#include "stats/deming.h"
#include "stats/kendall.h"
#include "stats/passing_bablok.h"

#include <string>
#include <vector>

namespace zam {

// An evaluated pair: the means of the determinations of a complete row.
struct TMvgPair {
    int row = 0;
    std::string id;
    double a = 0, b = 0;
    int countA = 0, countB = 0;
};

// The systematic difference B - A at a decision level of method A, from
// the chosen regression: (a + b Xc) - Xc with the interval of the line there.
struct TMvgBias {
    double level = 0; // Xc
    bool computable = false;
    TEstimate bias;
    bool hasPercent = false; // Xc is not zero
    double percent = 0; // 100 bias / Xc
    bool judged = false; // an allowed difference was given
    double allowed = 0; // as an absolute difference at Xc
    bool within = false; // |bias| <= allowed
    bool ciWithin = false; // the whole interval lies within -+allowed
};

struct TMvgLineVerdict {
    bool slopeContainsOne = false; // the slope's interval contains 1
    bool interceptContainsZero = false; // the intercept's interval contains 0
};

struct TMvgVerdict {
    TMvgRegression regression = TMvgRegression::PassingBablok; // the line of the bias
    // Kendall's tau is significantly positive, as Passing-Bablok assumes; when
    // not, the bias and the verdict rest on Deming
    bool passingBablokApplicable = true;
    TMvgLineVerdict passingBablok, deming;
    bool biasJudged = false; // an allowed difference and at least one decision level
    bool biasWithin = false; // the bias at every decision level within the allowed difference
};

struct TMvgResult {
    std::vector<TMvgCheck> checks; // refusals and warnings, for the pages too
    bool evaluated = false; // no check refused
    int n = 0;
    double level = 0.95; // as a fraction
    std::vector<TMvgPair> pairs;
    // the test of the relation Passing-Bablok assumes; a file evaluated before
    // it was made has none (kendallKnown false)
    bool kendallKnown = true;
    TKendall kendall;
    TPassingBablok passingBablok;
    TMvgLambda lambda;
    TDeming deming;
    TBlandAltman blandAltman;
    std::vector<TMvgBias> biases; // the given decision levels in their order
    TMvgVerdict verdict;
};

// Passing-Bablok, Deming and Bland-Altman of the complete rows, the bias at
// the decision levels and the verdict. Never NaN or infinity, whatever the
// data; a refused input gives the checks only.
TMvgResult ComputeMethodComparison(const TMvgInput& input);

}
