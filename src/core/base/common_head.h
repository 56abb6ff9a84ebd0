#pragma once

namespace zam {

// The [HEAD] lines every data file of a procedure starts with; the
// procedure's own parameters follow from line 5 on.
namespace head {
    inline constexpr int kFormat = 0; // "03"
    inline constexpr int kTitle = 1;
    inline constexpr int kMethod = 2;
    inline constexpr int kParameter = 3; // x name with its unit in brackets
    inline constexpr int kMeasured = 4; // y name with its unit
    inline constexpr int kFirstOwn = 5;
}

}
