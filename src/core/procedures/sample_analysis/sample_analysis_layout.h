#pragma once

#include "procedures/calibration/calibration_layout.h"
#include "procedures/fit_resnum.h"
#include "procedures/kind_facts.h"

#include <array>

namespace zam {

// Where an analysis file keeps what.
namespace pak {
    inline constexpr TKindFacts kFile { 6, ".pak", "Probenauswertung", 10, 11 };

    inline constexpr int kMaxRows = 60;
    inline constexpr int kReplicates = 6;
    inline constexpr int kFirstY = 2; // data columns: 1 identifier, 2..7 y, 8 dilution
    inline constexpr int kDilution = 8;

    namespace head {
        inline constexpr int kP = 5;
        inline constexpr int kK = 6;
        inline constexpr int kChoice = 7; // "F,B": function, blank row flag
        inline constexpr int kCalibration = 8;
    }

    // The calibration's [RESNUM] lines a new analysis keeps: 0..13 and 19..30.
    inline constexpr std::array<int, 26> kCopiedResnum
        = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30 };

    namespace resnum {
        using namespace fit_resnum; // kDx, kDy, kN at 0..2
        using namespace fit_range_resnum; // kXMin, kXMax, kXMean, kYMean at 3..6
        inline constexpr int kLinA = 7; // b, sy, sx0, vx0, Qxx, Qxy follow
        inline constexpr int kQuadA = 14; // b, c, sy, sx0, vx0, Qxx, Qxy, Qx3, Qx4, Qx2y, Sx2 follow
        inline constexpr int kCount = 26;
    }

    namespace results {
        inline constexpr int kEquation = 0;
        inline constexpr int kRows = 1;
        inline constexpr int kMaxReplicates = 2;
        inline constexpr int kFirstRow = 3;
    }
}

}
