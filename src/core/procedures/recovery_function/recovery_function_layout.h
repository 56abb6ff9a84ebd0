#pragma once

#include "procedures/calibration/calibration_layout.h"
#include "procedures/fit_resnum.h"
#include "procedures/kind_facts.h"

#include <array>
#include <utility>

namespace zam {

// Where a recovery function file keeps what.
namespace wff {
    inline constexpr TKindFacts kFile { 3, ".wff", "Wiederfindungsfkt.", 4, 5 };

    inline constexpr int kMaxRows = 60;

    namespace head {
        inline constexpr int kPF = 5; // probability of the F test, %
        inline constexpr int kPt = 6; // probability of the confidence intervals, %
        inline constexpr int kCalibration = 7; // the calibration file name
        inline constexpr int kLines = 7;
    }
    // Which preset fills which parameter line: line, preset index.
    inline constexpr std::array<std::pair<int, int>, 2> kHeadPresets
        = { { { head::kPF, 1 }, { head::kPt, 2 } } };

    // The calibration's [RESNUM] positions a new file keeps, in order.
    inline constexpr std::array<int, 10> kCopiedResnum = { kal::resnum::kDx, kal::resnum::kDy,
        kal::resnum::kN, kal::resnum::kLinA, kal::resnum::kLinB, kal::resnum::kLinSx0, kal::resnum::kQuadA,
        kal::resnum::kQuadB, kal::resnum::kQuadC, kal::resnum::kQuadSx0 };

    namespace resnum {
        using namespace fit_resnum; // kDx, kDy, kN at 0..2
        inline constexpr int kLinA = 3;
        inline constexpr int kLinB = 4;
        inline constexpr int kLinS0 = 5;
        inline constexpr int kQuadA = 6;
        inline constexpr int kQuadB = 7;
        inline constexpr int kQuadC = 8;
        inline constexpr int kQuadS0 = 9;
        inline constexpr int kCopied = 10;
        inline constexpr int kDf = 10;
        inline constexpr int kT = 11;
        inline constexpr int kXMin = 12;
        inline constexpr int kXMax = 13;
        inline constexpr int kLinRecovery = 14; // a, b, sy, delta a, delta b follow
        inline constexpr int kQuadRecovery = 19; // a2, b2, sy2, delta a2, delta b2 follow
        inline constexpr int kCount = 24;
    }

    // The offsets of one recovery function's numbers from kLinRecovery or
    // kQuadRecovery.
    namespace fn {
        inline constexpr int kA = 0;
        inline constexpr int kB = 1;
        inline constexpr int kSy = 2;
        inline constexpr int kDeltaA = 3;
        inline constexpr int kDeltaB = 4;
    }

    namespace results {
        inline constexpr int kLinear = 4; // the 13 lines of the linear calibration
        inline constexpr int kQuadratic = 17; // the same for the second degree
        inline constexpr int kCount = 30;
    }

    // The offsets of one block of 13 [RESULTS] lines.
    namespace block {
        inline constexpr int kA = 0;
        inline constexpr int kB = 1;
        inline constexpr int kSy = 2;
        inline constexpr int kS0 = 3;
        inline constexpr int kDeltaA = 4;
        inline constexpr int kALow = 5;
        inline constexpr int kAHigh = 6;
        inline constexpr int kDeltaB = 7;
        inline constexpr int kBLow = 8;
        inline constexpr int kBHigh = 9;
        inline constexpr int kF = 10;
        inline constexpr int kP = 11;
        inline constexpr int kFcrit = 12;
        inline constexpr int kLines = 13;
    }

    // Five coded reals a point: xc, yc, yf, xf, xf2.
    namespace datanum {
        inline constexpr int kXc = 0;
        inline constexpr int kYc = 1;
        inline constexpr int kYf = 2;
        inline constexpr int kXf = 3;
        inline constexpr int kXf2 = 4;
        inline constexpr int kStride = 5;
    }

    // F texts above this read as " > 100000"; the verdict counts such a text
    // as kShownLargeF.
    inline constexpr double kLargeF = 1E19;
    inline constexpr double kShownLargeF = 1E10;
}

}
