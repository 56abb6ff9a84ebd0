#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zam {

struct TEvaluationContext;
struct TPic;

// The views the plot of a plot code offers ("11-": calibration, falling);
// empty when the code names no plot that is built.
std::vector<std::pair<int, std::string>> PlotViews(
    const std::string& plotCode, const TEvaluationContext& context);

// Fills the picture with a view of the plot code from a data file; false,
// with the picture cleared, when the file has too little to draw.
bool FillPlot(const std::string& plotCode, const std::string& fileName, int view,
    const TEvaluationContext& context, TPic& pic, int samples);

// The graphic of the current plot request: checks the data file, lets the
// user choose the view when there are several (unless the page on display,
// 1-based, names one for a plot that takes its view from the page) and fills
// the program's picture. False (with the system's message where there is
// one) when nothing is drawn.
bool RunPlotRequest(const TEvaluationContext& context, int clientWidth, int shownPage = 0);

}
