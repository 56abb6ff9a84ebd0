#pragma once

#include "procedures/evaluation.h"
#include "procedures/standard_addition/standard_addition_compute.h"

namespace zam {

// The standard addition evaluation of a ".sad" file: reads the pairs,
// computes, writes the result sections and saves; builds the pages and the
// export from what is stored.
extern const TEvaluationFunctions kStandardAdditionEvaluation;

}
