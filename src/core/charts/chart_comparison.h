#pragma once

#include <string>

namespace zam {

struct TEvaluationContext;
struct TLimitSet;

// The t test of the means and the F test of the variances of a new limit set
// against the previous one.
struct TLimitComparison {
    double mean1 = 0, sd1 = 0;
    int n1 = 0;
    double mean2 = 0, sd2 = 0;
    int n2 = 0;
    double t = 20240;
    double F = 20240;
    double tProbability = 0;
    double FProbability = 0;
    int tDf = 0;
    int FDf1 = 0;
    int FDf2 = 0;
    double tCritical = 0;
    double FCritical = 0;
    double tLevel = 95; // P_t in percent
    double FLevel = 99; // P_F in percent
    bool meanChanged = false;
    bool sdChanged = false;
};

TLimitComparison CompareLimitSets(
    double mean1, double sd1, int n1, double mean2, double sd2, int n2, double tLevel, double FLevel);
// At the levels P_t and P_F of the context.
TLimitComparison CompareLimitSets(
    const TLimitSet& newSet, const TLimitSet& previous, const TEvaluationContext& context);

// A test value with two decimals, or ">10000".
std::string TestValueText(double x);

}
