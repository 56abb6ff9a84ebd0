#pragma once

#include "procedures/equivalence/equivalence_layout.h"

#include <string>
#include <vector>

namespace zam {

// The probabilities of an equivalence file in %, limited to 90..99.9.
struct TGlwLevels {
    double pF = 99, pG = 95, pT = 99, pChi = 95;
};

// Limits each stored probability text to 90..99.9; a text that is no number
// takes the entry dialog's default.
TGlwLevels GlwLevels(
    const std::string& pF, const std::string& pG, const std::string& pT, const std::string& pChi);

// One real-sample test as the evaluation reads it: per row the reference
// and the comparison value (for m > 1 the two means).
struct TGlwTestInput {
    int type = 1; // 1 mean t test, 2 difference method / orthogonal regression
    std::vector<double> ref, cmp; // rows 1..n
    int d = 2; // decimals of standard deviations, means and differences
};

struct TGlwType1Result {
    std::string flagsRef, flagsCmp;
    int n1 = 0, n2 = 0;
    bool evaluated = false; // each series lost at most one value
    double s1 = 0, mean1 = 0, s2 = 0, mean2 = 0;
    double F = 1, Fcrit = 0, t = 0, tcrit = 0;
};

struct TGlwType2Result {
    int mode = 0; // 0 fewer than 30 rows, 1 differences, 2/3 orthogonal regression, 4 impossible
    std::string flags;
    int nPrime = 0;
    bool evaluated = false; // at most one row flagged
    double meanDiff = 0, sDiff = 0, t = 0, tcrit = 0;
    double sRef = 0, meanRef = 0, sCmp = 0, meanCmp = 0, cov = 0, b = 0, a = 0, chi = 0, chiCrit = 0;
};

// What the evaluation appends behind the entry lines of a test section.
struct TGlwTestResult {
    TGlwType1Result type1;
    TGlwType2Result type2;
    std::vector<std::string> lines; // from glw::type1::kFlagsRef or glw::type2::kMode on
};

TGlwTestResult ComputeEquivalenceTest(const TGlwTestInput& input, const TGlwLevels& levels);

// Mode 2 keeps its mode when the reference values fill each fifth of their
// range about evenly; false makes it mode 3.
bool EvenlySpread(const std::vector<double>& ref);

// The chi-square critical value of one degree of freedom for pChi %.
double ChiSquareCritical(double pChi);

}
