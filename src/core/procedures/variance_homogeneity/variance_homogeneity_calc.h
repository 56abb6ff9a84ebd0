#pragma once

#include "procedures/evaluation.h"
#include "procedures/variance_homogeneity/variance_homogeneity_compute.h"

namespace zam {

// The variance homogeneity evaluation of a ".vho" file: reads both series,
// computes, writes the result sections and saves; builds the pages and the
// export from what is stored.
extern const TEvaluationFunctions kVarianceHomogeneityEvaluation;

}
