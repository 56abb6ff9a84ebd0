#pragma once

#include "output/evaluation_context.h"
#include "output/plot_request.h"
#include "output/result_tables.h"

namespace zam {

// What an evaluation hands to whoever shows it: the result pages (with their
// page entries and buttons) and the plot request of the graphics window.
struct TEvaluationOutput {
    TResultPages pages;
    TPlotRequest plot;
};

// The output becomes the program's result on display: the pages of the
// result window (ShownPages) and the request of the graphics window
// (PlotRequest).
void ShowOutput(TEvaluationOutput output);

}
