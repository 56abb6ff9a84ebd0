#pragma once

#include "procedures/fit_resnum.h"
#include "procedures/kind_facts.h"

#include <array>
#include <utility>

namespace zam {

// Where a calibration file keeps what: its own [HEAD] lines, the lines of
// [RESULTS] (finished display texts) and the positions of the coded reals in
// [RESNUM] and [DATANUM].
namespace kal {
    inline constexpr TKindFacts kFile { 1, ".klb", "Kalibrierung", 0, 1 };

    inline constexpr int kMaxRows = 60;

    namespace head {
        inline constexpr int kP = 5; // probability of the working range, %
        inline constexpr int kK = 6; // k of the quantification limit
        inline constexpr int kM = 7; // replicate count m
        inline constexpr int kP2 = 8; // probability of the limits, %
        inline constexpr int kP3 = 9; // probability of the Mandel test, %
        inline constexpr int kLines = 10;
    }

    // Which preset fills which parameter line of a new calibration (and takes
    // it back in the presets dialog): line, preset index.
    inline constexpr std::array<std::pair<int, int>, 5> kHeadPresets
        = { { { head::kP, 0 }, { head::kK, 5 }, { head::kM, 4 }, { head::kP2, 3 }, { head::kP3, 1 } } };

    namespace results {
        inline constexpr int kDecision = 0;
        inline constexpr int kN = 1;
        inline constexpr int kXMean = 2;
        inline constexpr int kYMean = 3;
        inline constexpr int kLinA = 4; // a, b, sy, sx0, Vx0 of the linear function follow
        inline constexpr int kLinYk = 9; // yk, xNG, xEG follow
        inline constexpr int kQuadA = 12; // a, b, c, sy, sx0, Vx0 of the second degree follow
        inline constexpr int kQuadYk = 18; // yk, xNG, xEG follow
        inline constexpr int kMandelPW = 21;
        inline constexpr int kMandelP = 22;
        inline constexpr int kMandelF = 23;
        inline constexpr int kLinXBG = 24;
        inline constexpr int kQuadXBG = 25;
        inline constexpr int kLinYp = 26;
        inline constexpr int kLinXp = 27;
        inline constexpr int kQuadYp = 28;
        inline constexpr int kQuadXp = 29;
        inline constexpr int kLinR = 30;
        inline constexpr int kCount = 31;
    }

    namespace resnum {
        using namespace fit_resnum; // kDx, kDy, kN at 0..2
        using namespace fit_range_resnum; // kXMin, kXMax, kXMean, kYMean at 3..6
        inline constexpr int kLinA = 7;
        inline constexpr int kLinB = 8;
        inline constexpr int kLinSy = 9;
        inline constexpr int kLinSx0 = 10;
        inline constexpr int kLinVx0 = 11;
        inline constexpr int kLinQxx = 12;
        inline constexpr int kLinQxy = 13;
        inline constexpr int kLinT1 = 14;
        inline constexpr int kLinT2 = 15;
        inline constexpr int kLinYk = 16;
        inline constexpr int kLinXNG = 17;
        inline constexpr int kLinXEG = 18;
        inline constexpr int kQuadA = 19;
        inline constexpr int kQuadB = 20;
        inline constexpr int kQuadC = 21;
        inline constexpr int kQuadSy = 22;
        inline constexpr int kQuadSx0 = 23;
        inline constexpr int kQuadVx0 = 24;
        inline constexpr int kQuadQxx = 25;
        inline constexpr int kQuadQxy = 26;
        inline constexpr int kQuadQx3 = 27;
        inline constexpr int kQuadQx4 = 28;
        inline constexpr int kQuadQx2y = 29;
        inline constexpr int kQuadSx2 = 30;
        inline constexpr int kQuadT1 = 31;
        inline constexpr int kQuadT2 = 32;
        inline constexpr int kQuadYk = 33;
        inline constexpr int kQuadXNG = 34;
        inline constexpr int kQuadXEG = 35;
        inline constexpr int kLinYp = 36;
        inline constexpr int kLinXp = 37;
        inline constexpr int kQuadYp = 38;
        inline constexpr int kQuadXp = 39;
        inline constexpr int kLinTq = 40;
        inline constexpr int kQuadTq = 41;
        inline constexpr int kCount = 42;
    }

    // Four coded reals a point: x, y, the residuals of both functions.
    namespace datanum {
        inline constexpr int kX = 0;
        inline constexpr int kY = 1;
        inline constexpr int kLinRes = 2;
        inline constexpr int kQuadRes = 3;
        inline constexpr int kStride = 4;
    }

    // The lines of one function (degree 1 or 2) in [RESULTS] and [RESNUM].
    struct TFunctionLines {
        int firstValue; // a (then b, [c,] sy, sx0, Vx0)
        int yk, xNG, xEG, xBG, yp, xp; // [RESULTS]
        int xpValue; // [RESNUM]
        int ykValue; // [RESNUM]: yk, xNG, xEG follow
    };
    inline constexpr TFunctionLines FunctionLines(int degree)
    {
        return degree == 1
            ? TFunctionLines { results::kLinA, results::kLinYk, results::kLinYk + 1, results::kLinYk + 2,
                  results::kLinXBG, results::kLinYp, results::kLinXp, resnum::kLinXp, resnum::kLinYk }
            : TFunctionLines { results::kQuadA, results::kQuadYk, results::kQuadYk + 1, results::kQuadYk + 2,
                  results::kQuadXBG, results::kQuadYp, results::kQuadXp, resnum::kQuadXp, resnum::kQuadYk };
    }
}

}
