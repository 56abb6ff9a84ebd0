#pragma once

#include "procedures/fit_resnum.h"
#include "procedures/kind_facts.h"

namespace zam {

// Where a standard addition file keeps what: its own [HEAD] lines, the
// [RESULTS] texts and the coded reals of [RESNUM] and [DATANUM].
namespace sad {
    inline constexpr TKindFacts kFile { 5, ".sad", "Standardadd.", 8, 9 };

    inline constexpr int kMaxRows = 60;

    namespace head {
        inline constexpr int kPF = 5; // probability of the linearity test, %
        inline constexpr int kPt = 6; // probability of the interval of xA, %
        inline constexpr int kLines = 7;
    }

    // Which preset fills which parameter line (and takes it back in the
    // presets dialog): line, preset index.
    inline constexpr int kPresetOfPF = 1;
    inline constexpr int kPresetOfPt = 3;

    namespace results {
        inline constexpr int kN = 0;
        inline constexpr int kXMean = 1;
        inline constexpr int kYMean = 2;
        inline constexpr int kA = 3;
        inline constexpr int kB = 4;
        inline constexpr int kSy = 5;
        inline constexpr int kXA = 6;
        inline constexpr int kDeltaXA = 7;
        inline constexpr int kLower = 8;
        inline constexpr int kUpper = 9;
        inline constexpr int kF = 10;
        inline constexpr int kP = 11;
        inline constexpr int kFcrit = 12;
        inline constexpr int kCount = 13;
    }

    namespace resnum {
        using namespace fit_resnum; // kDx, kDy, kN at 0..2
        using namespace fit_range_resnum; // kXMin, kXMax, kXMean, kYMean at 3..6
        inline constexpr int kA = 7;
        inline constexpr int kB = 8;
        inline constexpr int kSy = 9;
        inline constexpr int kSx0 = 10;
        inline constexpr int kVx0 = 11;
        inline constexpr int kQxx = 12;
        inline constexpr int kXA = 13;
        inline constexpr int kDeltaXA = 14;
        inline constexpr int kT = 15;
        inline constexpr int kCount = 16;
    }

    // Three coded reals a point: x, y and the residual of the straight line.
    namespace datanum {
        inline constexpr int kX = 0;
        inline constexpr int kY = 1;
        inline constexpr int kRes = 2;
        inline constexpr int kStride = 3;
    }
}

}
