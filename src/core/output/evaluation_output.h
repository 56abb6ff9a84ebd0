#pragma once

#include "app/base_data.h"
#include "output/plot_request.h"
#include "output/result_tables.h"

namespace zam {

// What building the pages of a result reads besides the data file: the
// user's rights (the correction button), the signature block (which page
// kinds carry a signature line) and, for a file of several tests, the test
// whose page comes first.
struct TOutputContext {
    int rights = 0;
    TSignRecord sign;
    char focusTest = ' ';
};

// What an evaluation hands to whoever shows it: the result pages (with their
// page entries and buttons) and the plot request of the graphics window.
struct TEvaluationOutput {
    TTMng pages;
    TPlotRequest plot;
};

// The output becomes the program's result on display: the pages of the
// result window (TableManager) and the request of the graphics window
// (PlotRequest).
void ShowOutput(TEvaluationOutput output);

}
