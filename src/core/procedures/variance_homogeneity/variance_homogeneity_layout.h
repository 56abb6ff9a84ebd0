#pragma once

#include "procedures/kind_facts.h"

namespace zam {

// Where a variance homogeneity file keeps what: its own [HEAD] lines, the
// [RESULTS] texts and the coded reals of [DATANUM].
namespace vho {
    inline constexpr TKindFacts kFile { 2, ".vho", "Var.-Homogenität", 2, 3 };

    inline constexpr int kMaxRows = 60;

    namespace head {
        inline constexpr int kXMin = 5; // as typed, may be empty
        inline constexpr int kXMax = 6;
        inline constexpr int kP = 7; // probability of the F test, %
        inline constexpr int kLines = 8;
    }

    namespace results {
        inline constexpr int kF1 = 0;
        inline constexpr int kF2 = 1;
        inline constexpr int kF = 2;
        inline constexpr int kP = 3;
        inline constexpr int kFcrit = 4;
        inline constexpr int kCount = 5;
    }

    namespace datanum {
        inline constexpr int kD = 0;
        inline constexpr int kN1 = 1;
        inline constexpr int kN2 = 2;
        inline constexpr int kMean1 = 3;
        inline constexpr int kMean2 = 4;
        inline constexpr int kS1 = 5;
        inline constexpr int kS2 = 6;
        inline constexpr int kValues = 7; // the values at xmin, then those at xmax
    }

    // The F value that stands for "no scatter in the denominator".
    inline constexpr double kNoScatterF = 1E20;
    // Stored F texts above this read as " > 100000".
    inline constexpr double kLargeF = 1E19;
}

}
