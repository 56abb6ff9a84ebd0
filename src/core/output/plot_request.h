#pragma once

#include <cstdint>
#include <string>

namespace zam {

// Which plot draws a result: one per procedure with a graphic, numbered by
// the procedure's kind of data file (PlotClassOfKind), and one for all
// control charts (the mean chart's kind).
enum class TPlotClass : std::uint8_t {
    None = 0,
    ControlChart = 7,
};

constexpr TPlotClass PlotClassOfKind(int kind) { return static_cast<TPlotClass>(kind); }

// What the graphics window is asked to draw: the plot, the variant its
// views depend on (a calibration's decision, "-" for a falling function; a
// chart's view; an equivalence file's tests) and the data file.
struct TPlotRequest {
    TPlotClass plotClass = TPlotClass::None;
    std::string variant;
    std::string dataFile;
    void Clear() { *this = {}; }
};

TPlotRequest& PlotRequest();

}
