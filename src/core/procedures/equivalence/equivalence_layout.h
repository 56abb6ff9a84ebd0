#pragma once

#include "procedures/kind_facts.h"

#include <string>
#include <string_view>

namespace zam {

// Where an equivalence file ".glw" keeps what: its [HEAD] lines, the stage
// code, the initial variance comparison and the sections of the real-sample
// tests A..H.
namespace glw {
    inline constexpr TKindFacts kFile { 13, ".glw", "Gleichwertigkeit", 16, 17 };

    inline constexpr int kMaxTests = 8; // letters A..H
    inline constexpr char kFirstLetter = 'A';
    inline constexpr int kMaxPairs = 60; // value pairs of the variance comparison
    inline constexpr int kMinPairs = 5;
    inline constexpr int kMaxRowsType1 = 60; // grid rows of the entry
    inline constexpr int kMaxRowsType2 = 90;
    inline constexpr int kMaxRowsRead = 100; // rows the evaluation reads
    inline constexpr int kMinRowsType1 = 6;
    inline constexpr int kMinRowsType2 = 30;
    inline constexpr int kMaxM = 8; // multiple determinations of a type-2 test

    namespace head {
        inline constexpr int kFormat = 0; // "03"
        inline constexpr int kTitle = 1; // at most 50 characters
        inline constexpr int kParameter = 2; // "Name [unit]"
        inline constexpr int kRefMethod = 3;
        inline constexpr int kRefQuantity = 4; // "Name [unit]"
        inline constexpr int kRefRemark = 5;
        inline constexpr int kCmpMethod = 6;
        inline constexpr int kCmpQuantity = 7;
        inline constexpr int kCmpRemark = 8;
        inline constexpr int kPF = 9; // % of the F tests
        inline constexpr int kPG = 10; // % of the Grubbs tests
        inline constexpr int kPT = 11; // % of the t tests, initially "99"
        inline constexpr int kPChi = 12; // % of the chi-square test, initially "95"
        inline constexpr int kStage = 13; // the stage code, see glw::stage
        inline constexpr int kLines = 14;
    }

    // The three characters of the stage code.
    namespace stage {
        inline constexpr std::size_t kVariance = 0; // '0', '9' F test failed, '8' outliers
        inline constexpr std::size_t kTests = 1; // '0' before, '1' after the first saved test
        inline constexpr std::size_t kKind = 2; // '0' calibration figures, '1' value pairs
        inline constexpr char kVarianceOk = '0';
        inline constexpr char kVarianceDifferent = '9';
        inline constexpr char kVarianceOutliers = '8';
    }

    namespace section {
        inline constexpr const char* kVarTest = "[VARTEST]";
        inline constexpr const char* kVarTestData = "[DATA_VARTEST]"; // cells: col 1 ref, col 2 cmp
        inline constexpr const char* kProtocol = "[PROTOCOL]";
    }

    // [VARTEST] lines.
    namespace vartest {
        inline constexpr int kFlagsRef = 0; // Grubbs marks, empty for calibration figures
        inline constexpr int kFlagsCmp = 1;
        inline constexpr int kVxoRef = 2; // % as FormatAuto
        inline constexpr int kNRef = 3;
        inline constexpr int kFRef = 4; // degrees of freedom
        inline constexpr int kVxoCmp = 5;
        inline constexpr int kNCmp = 6;
        inline constexpr int kFCmp = 7;
        inline constexpr int kF = 8; // two decimals, trailing zeros removed
        inline constexpr int kFcrit = 9;
        inline constexpr int kLines = 10;
    }

    // [TEST-x] lines written by the entry: type, short name, title, for
    // type 2 m, then n. The evaluation appends its results behind them.
    namespace test {
        inline constexpr int kType = 0; // "1" or "2"
        inline constexpr int kShortName = 1; // at most 12 characters
        inline constexpr int kTitle = 2; // at most 50 characters
        inline constexpr int kM = 3; // type 2 only
        inline constexpr int kShortNameMax = 12;
        inline constexpr int kTitleMax = 50;
        // The line of n: 3 for type 1, 4 for type 2.
        inline constexpr int NLine(int type) { return type == 2 ? 4 : 3; }
    }

    // Results of a type-1 test (mean t test).
    namespace type1 {
        inline constexpr int kFlagsRef = 4;
        inline constexpr int kFlagsCmp = 5;
        inline constexpr int kN1 = 6;
        inline constexpr int kN2 = 7;
        inline constexpr int kS1 = 8;
        inline constexpr int kMean1 = 9;
        inline constexpr int kS2 = 10;
        inline constexpr int kMean2 = 11;
        inline constexpr int kF = 12;
        inline constexpr int kFcrit = 13;
        inline constexpr int kT = 14;
        inline constexpr int kTcrit = 15;
        inline constexpr int kLines = 16;
    }

    // Results of a type-2 test (difference method / orthogonal regression).
    namespace type2 {
        inline constexpr int kMode = 5; // "1", "2", "3", "4" not possible
        inline constexpr int kFlags = 6;
        inline constexpr int kNPrime = 7;
        inline constexpr int kMeanDiff = 8;
        inline constexpr int kSDiff = 9;
        inline constexpr int kT = 10;
        inline constexpr int kTcrit = 11;
        inline constexpr int kSRef = 12; // modes 2 and 3 only from here
        inline constexpr int kMeanRef = 13;
        inline constexpr int kSCmp = 14;
        inline constexpr int kMeanCmp = 15;
        inline constexpr int kCov = 16;
        inline constexpr int kSlope = 17;
        inline constexpr int kIntercept = 18;
        inline constexpr int kChi = 19;
        inline constexpr int kChiCrit = 20;
        inline constexpr int kLines = 21;
    }

    // "[TEST-A]" and "[DATA_TEST-A]".
    inline std::string TestSection(char letter) { return std::string("[TEST-") + letter + "]"; }
    inline std::string TestDataSection(char letter) { return std::string("[DATA_TEST-") + letter + "]"; }
    inline char Letter(int index) { return static_cast<char>(kFirstLetter + index); } // 0-based
}

// The test that the last entry saved; the next evaluation shows its page
// first. A blank when there is none (reset by choosing a file).
char CurrentEquivalenceTest();
void SetCurrentEquivalenceTest(char letter);

// The letter of the test whose data or results a result page holds (its
// directory entry names the test, "A: Trinkwasser"); a blank for the other
// pages.
char EquivalenceTestOfPage(std::string_view pageEntry);

}
