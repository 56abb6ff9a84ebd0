#pragma once

#include "procedures/calibration/calibration_layout.h"
#include "procedures/fit_resnum.h"
#include "procedures/kind_facts.h"

#include <array>
#include <utility>

namespace zam {

// Where a blank value file keeps what.
namespace blw {
    inline constexpr TKindFacts kFile { 4, ".blw", "Blindwert-Meth.", 6, 7 };

    inline constexpr int kMaxRows = 60;
    inline constexpr int kMinBlanks = 6;

    namespace head {
        inline constexpr int kP = 5; // probability, %
        inline constexpr int kM = 6; // measurements of an analysis sample
        inline constexpr int kK = 7; // reciprocal relative uncertainty at xBG
        inline constexpr int kCalibration = 8; // the calibration file name
    }
    // Which preset fills which parameter line: line, preset index.
    inline constexpr std::array<std::pair<int, int>, 3> kHeadPresets
        = { { { head::kP, 3 }, { head::kM, 4 }, { head::kK, 5 } } };

    // The calibration's [RESNUM] positions a new file keeps, in order.
    inline constexpr std::array<int, 8> kCopiedResnum
        = { kal::resnum::kDx, kal::resnum::kDy, kal::resnum::kN, kal::resnum::kLinA, kal::resnum::kLinB,
              kal::resnum::kQuadA, kal::resnum::kQuadB, kal::resnum::kQuadC };

    namespace resnum {
        using namespace fit_resnum; // kDx, kDy, kN at 0..2
        inline constexpr int kLinA = 3;
        inline constexpr int kLinB = 4;
        inline constexpr int kQuadA = 5;
        inline constexpr int kQuadB = 6;
        inline constexpr int kQuadC = 7;
        inline constexpr int kBlankCount = 8;
        inline constexpr int kDb = 9;
        inline constexpr int kT = 10;
        inline constexpr int kMean = 11;
        inline constexpr int kSL = 12;
        inline constexpr int kYk = 13;
        inline constexpr int kLinXNG = 14; // xEG, xBG follow
        inline constexpr int kQuadXNG = 17; // xEG, xBG follow
        inline constexpr int kCount = 20;
    }

    namespace results {
        inline constexpr int kBlankCount = 4;
        inline constexpr int kMean = 5;
        inline constexpr int kSL = 6;
        inline constexpr int kYk = 7;
        inline constexpr int kLinXNG = 8; // xEG, xBG follow
        inline constexpr int kQuadXNG = 11; // xEG, xBG follow
        inline constexpr int kCount = 14;
    }
}

}
