#pragma once

#include "procedures/evaluation.h"
#include "procedures/qc_uncertainty/qc_uncertainty_compute.h"
#include "procedures/qc_uncertainty/qc_uncertainty_sources.h"

#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// The measurement uncertainty from quality control data of a ".qmu" file:
// reads the chart windows the file names through the chart core at every
// evaluation (so a chart that changed gives new values), computes, writes
// the result sections and saves; builds the pages and the export from what
// is stored.
extern const TEvaluationFunctions kQcUncertaintyEvaluation;

// What a file asks for, with the windows as the charts gave them: the typed
// input of the computation and what the protocol page names.
struct TQmuFileInput {
    TQmuInput input;
    std::vector<TQmuWindow> windows; // one a source; empty for a typed value
    TQmuWindow recovery; // the recovery chart window when the bias comes from one
};

// Reads [HEAD], [SOURCES], [REFERENCES] and [RECOVERY] and loads the charts they
// name (beside the file when moved with it); false when a chart cannot be
// loaded (the file layer said why).
bool ReadQmuInput(const TSectionFile& list, const std::string& fileName, TQmuFileInput& in);
// [SOURCERES], [BIASRES], [RESNUM] and [RESULTS] of a computed file.
void WriteQmuSections(TSectionFile& list, const TQmuFileInput& in, const TQmuResult& result);
// The display text of a figure in the working scale: % with two decimals,
// absolute with up to four significant decimals.
std::string QmuFigureText(double value, TQmuScale scale);

}
