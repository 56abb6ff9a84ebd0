#pragma once

#include "app/base_data.h"
#include "app/settings.h"
#include "stats/quantile_mode.h"

namespace zam {

// What an evaluation reads besides its data file, taken once where a command
// starts, so that the pages, the export and the plot of a file depend on
// nothing else: the user's rights (the correction button), the signature
// block (which page kinds carry a signature line), for a file of several
// tests the test whose page comes first, the presets that change what is
// shown and the graphic style a plot starts from.
struct TEvaluationContext {
    int rights = 0;
    TSignRecord sign;
    char focusTest = ' ';
    bool linearOnly = false; // only the linear function, no second degree
    bool chartRunningNumber = false; // chart x axis by running number, not by date
    double chartMeansLevel = 95; // P_t of the limit set comparison, percent
    double chartVariancesLevel = 99; // P_F
    // the laboratory's choice of quantiles for what is computed while the
    // pages are made (the limit set comparison of a chart)
    TQuantileMode quantiles = TQuantileMode::kApproximate;
    TGraphicsBlock style = DefaultGraphicsBlock();
};

// The context of this run: the login, the presets and signature block of the
// base data and the graphic settings; no test in focus.
TEvaluationContext ProgramEvaluationContext();

}
