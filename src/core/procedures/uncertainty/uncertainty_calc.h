#pragma once

#include "procedures/evaluation.h"
#include "procedures/uncertainty/uncertainty_compute.h"

namespace zam {

// The measurement uncertainty evaluation of a ".mun" file: combines the
// components' relative standard uncertainties, writes [RESULTS] and saves;
// builds the pages and the export from what is stored. No plot.
extern const TEvaluationFunctions kUncertaintyEvaluation;

}
