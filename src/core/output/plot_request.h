#pragma once

#include <cstdint>
#include <string>

namespace zam {

// Which plot draws a result: one per procedure with a graphic, numbered by
// the procedure's kind of data file, and one for all control charts (the
// mean chart's kind). The named classes are the procedures built so far; a
// procedure added later names its class by its kind (PlotClassOfKind), so
// that this list need not grow.
enum class TPlotClass : std::uint8_t {
    None = 0,
    Calibration = 1,
    VarianceHomogeneity = 2,
    RecoveryFunction = 3,
    BlankValue = 4,
    StandardAddition = 5,
    SampleAnalysis = 6,
    ControlChart = 7,
    Equivalence = 13,
    MethodComparison = 16,
    QcUncertainty = 17,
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
