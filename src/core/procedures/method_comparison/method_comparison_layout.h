#pragma once

#include "procedures/kind_facts.h"

namespace zam {

// Where a method comparison file ".mvg" keeps what: its [HEAD] lines, the
// data grid, and the results the evaluation writes: [RESNUM] (coded reals
// at named positions, then the bias at each decision level), [PAIRDATA] and
// [CUSUMDATA] (coded reals with a stride), [PAIRIDS] (the sample ids of the pairs) and [CHECKS] (the
// warnings, as the pages show them).
namespace mvg {
    inline constexpr TKindFacts kFile { 16, ".mvg", "Methodenvergleich", 18, 19 };

    inline constexpr int kMaxRows = 1000;
    inline constexpr int kMaxReplicates = 3;

    namespace head {
        inline constexpr int kTitle = 1;
        inline constexpr int kMethod = 2; // the analyte or procedure compared
        inline constexpr int kMethodA = 3; // "Name [unit]": the reference, x
        inline constexpr int kMethodB = 4; // "Name [unit]": y
        inline constexpr int kLevel = 5; // confidence level, %
        inline constexpr int kLambda = 6; // the typed error ratio var(B) / var(A)
        inline constexpr int kOptions = 7; // the option letters, see mvg::option
        inline constexpr int kDecisionLevels = 8; // up to three, caret separated, may be empty
        inline constexpr int kAllowed = 9; // "value^unit", unit "%" or empty (absolute); empty: none
        inline constexpr int kLines = 9;
    }

    // The letters of [HEAD] line kOptions, one a position.
    namespace option {
        inline constexpr int kLambdaSource = 0; // 'T' typed, 'R' from replicates
        inline constexpr int kDifference = 1; // 'A' absolute, 'R' relative
        inline constexpr int kRegression = 2; // 'P' Passing-Bablok, 'D' Deming: the line of the bias
        inline constexpr int kCount = 3;
    }

    // The grid: the sample id, the first determinations of A and B (a pasted
    // three-column sheet fills them), then the further replicates in pairs.
    namespace column {
        inline constexpr int kId = 1;
        inline constexpr int kA1 = 2;
        inline constexpr int kB1 = 3;
        inline constexpr int kA2 = 4;
        inline constexpr int kB2 = 5;
        inline constexpr int kA3 = 6;
        inline constexpr int kB3 = 7;
        inline constexpr int kCount = 7;
    }

    namespace resnum {
        inline constexpr int kEvaluated = 0; // 1: no check refused
        inline constexpr int kN = 1;
        inline constexpr int kLevel = 2; // as a fraction
        inline constexpr int kDecimals = 3; // the most decimals of a typed value
        inline constexpr int kPbComputable = 4;
        inline constexpr int kPbSlope = 5;
        inline constexpr int kPbSlopeLower = 6;
        inline constexpr int kPbSlopeUpper = 7;
        inline constexpr int kPbSlopeLowerOpen = 8;
        inline constexpr int kPbSlopeUpperOpen = 9;
        inline constexpr int kPbIntercept = 10;
        inline constexpr int kPbInterceptLower = 11;
        inline constexpr int kPbInterceptUpper = 12;
        inline constexpr int kPbInterceptLowerOpen = 13;
        inline constexpr int kPbInterceptUpperOpen = 14;
        inline constexpr int kPbSlopes = 15; // N
        inline constexpr int kPbShift = 16; // K
        inline constexpr int kPbAbove = 17;
        inline constexpr int kPbBelow = 18;
        inline constexpr int kPbCusumMax = 19;
        inline constexpr int kPbCusumStatistic = 20;
        inline constexpr int kPbCusumCritical = 21;
        inline constexpr int kPbLinear = 22;
        inline constexpr int kLambdaSource = 23; // 0 typed, 1 from replicates
        inline constexpr int kLambdaSdA = 24;
        inline constexpr int kLambdaSdB = 25;
        inline constexpr int kLambdaDfA = 26;
        inline constexpr int kLambdaDfB = 27;
        inline constexpr int kDmComputable = 28;
        inline constexpr int kDmCiComputable = 29;
        inline constexpr int kDmLambda = 30;
        inline constexpr int kDmSlope = 31;
        inline constexpr int kDmSlopeLower = 32;
        inline constexpr int kDmSlopeUpper = 33;
        inline constexpr int kDmIntercept = 34;
        inline constexpr int kDmInterceptLower = 35;
        inline constexpr int kDmInterceptUpper = 36;
        inline constexpr int kDmSlopeSe = 37;
        inline constexpr int kDmInterceptSe = 38;
        inline constexpr int kDmT = 39;
        inline constexpr int kBaRelative = 40;
        inline constexpr int kBaMean = 41;
        inline constexpr int kBaMeanLower = 42;
        inline constexpr int kBaMeanUpper = 43;
        inline constexpr int kBaSd = 44;
        inline constexpr int kBaLoaLower = 45;
        inline constexpr int kBaLoaLowerLower = 46;
        inline constexpr int kBaLoaLowerUpper = 47;
        inline constexpr int kBaLoaUpper = 48;
        inline constexpr int kBaLoaUpperLower = 49;
        inline constexpr int kBaLoaUpperUpper = 50;
        inline constexpr int kBaT = 51;
        inline constexpr int kBaPropComputable = 52;
        inline constexpr int kBaPropSlope = 53;
        inline constexpr int kBaPropSlopeLower = 54;
        inline constexpr int kBaPropSlopeUpper = 55;
        inline constexpr int kBaPropIntercept = 56;
        inline constexpr int kBaPropBias = 57;
        inline constexpr int kRegression = 58; // 0 Passing-Bablok, 1 Deming
        inline constexpr int kPbSlopeContainsOne = 59;
        inline constexpr int kPbInterceptContainsZero = 60;
        inline constexpr int kDmSlopeContainsOne = 61;
        inline constexpr int kDmInterceptContainsZero = 62;
        inline constexpr int kBiasJudged = 63;
        inline constexpr int kBiasWithin = 64;
        inline constexpr int kDmCovariance = 65; // jackknife covariance of slope and intercept
        inline constexpr int kCount = 66;
        inline constexpr int kFirstBias = 66; // then mvg::bias::kStride reals a decision level
    }

    // [PAIRDATA]: per pair kStride reals.
    namespace pairdata {
        inline constexpr int kRow = 0;
        inline constexpr int kA = 1;
        inline constexpr int kB = 2;
        inline constexpr int kCountA = 3;
        inline constexpr int kCountB = 4;
        inline constexpr int kMean = 5; // Bland-Altman: (A + B) / 2
        inline constexpr int kDifference = 6; // B - A, or in % of the mean
        inline constexpr int kStride = 7;
    }

    // [KENDALL]: coded reals.
    namespace kendall {
        inline constexpr int kTau = 0;
        inline constexpr int kP = 1; // one-sided, for a positive correlation
        inline constexpr int kExact = 2; // 1: the exact distribution of S
        inline constexpr int kApplicable = 3; // 1: Passing-Bablok applicable
        inline constexpr int kCount = 4;
    }

    // [CUSUMDATA]: the cusum steps in the order along the line.
    namespace cusumdata {
        inline constexpr int kPoint = 0; // index of the pair, from 0
        inline constexpr int kResidual = 1;
        inline constexpr int kScore = 2;
        inline constexpr int kCusum = 3;
        inline constexpr int kStride = 4;
    }

    // [RESNUM] from resnum::kFirstBias: per decision level.
    namespace bias {
        inline constexpr int kLevel = 0;
        inline constexpr int kComputable = 1;
        inline constexpr int kBias = 2;
        inline constexpr int kLower = 3;
        inline constexpr int kUpper = 4;
        inline constexpr int kLowerOpen = 5;
        inline constexpr int kUpperOpen = 6;
        inline constexpr int kHasPercent = 7;
        inline constexpr int kPercent = 8;
        inline constexpr int kJudged = 9;
        inline constexpr int kAllowed = 10;
        inline constexpr int kWithin = 11;
        inline constexpr int kCiWithin = 12;
        inline constexpr int kStride = 13;
    }

    namespace section {
        inline constexpr const char* kResNum = "[RESNUM]";
        inline constexpr const char* kPairs = "[PAIRDATA]";
        inline constexpr const char* kPairIds = "[PAIRIDS]";
        inline constexpr const char* kCusum = "[CUSUMDATA]";
        inline constexpr const char* kChecks = "[CHECKS]";
        // Kendall's tau and its test (mvg::kendall), written since the test
        // was made; a file without it is read as before
        inline constexpr const char* kKendall = "[KENDALL]";
    }
}

}
