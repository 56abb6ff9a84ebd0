#pragma once

namespace zam {

// The head of [RESNUM] that the procedures on a fit of their points write
// alike. Their layouts take it with `using namespace` in their `resnum`, so
// that `kal::resnum::kXMean` stays the name; the layout names of the
// validation kit follow the same line.

// The calibration, the blank value method, the recovery function, the
// sample analysis and the standard addition.
namespace fit_resnum {
    inline constexpr int kDx = 0; // the most decimals of a typed x
    inline constexpr int kDy = 1; // the most decimals of a typed y
    inline constexpr int kN = 2; // the points of the fit
}

// The calibration, the sample analysis and the standard addition: the range
// and the means of the fit's points.
namespace fit_range_resnum {
    inline constexpr int kXMin = 3;
    inline constexpr int kXMax = 4;
    inline constexpr int kXMean = 5;
    inline constexpr int kYMean = 6;
}

}
