#pragma once

#include "output/plot_request.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

struct TEvaluationContext;
struct TPic;

// The views a plot offers for a variant (a calibration's "1-": falling);
// empty when the class names no plot that is built.
std::vector<std::pair<int, std::string>> PlotViews(
    TPlotClass plotClass, const std::string& variant, const TEvaluationContext& context);

// Fills the picture with a view of the plot from a data file; false, with
// the picture cleared, when the file has too little to draw.
bool FillPlot(TPlotClass plotClass, const std::string& fileName, int view, const TEvaluationContext& context,
    TPic& pic, int samples);

// The graphic of the current plot request: checks the data file, lets the
// user choose the view when there are several (unless the page on display,
// 1-based, names one for a plot that takes its view from the page) and fills
// the program's picture. False (with the system's message where there is
// one) when nothing is drawn.
bool RunPlotRequest(const TEvaluationContext& context, int clientWidth, int shownPage = 0);

}
