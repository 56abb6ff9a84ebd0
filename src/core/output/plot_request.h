#pragma once

#include <cstdint>
#include <string>

namespace zam {

// Which plot draws a result: one per procedure with a graphic, one for all
// control charts.
enum class TPlotClass : std::uint8_t {
    None,
    Calibration,
    VarianceHomogeneity,
    RecoveryFunction,
    BlankValue,
    StandardAddition,
    SampleAnalysis,
    ControlChart,
    Equivalence,
    MethodComparison,
    QcUncertainty,
};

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
