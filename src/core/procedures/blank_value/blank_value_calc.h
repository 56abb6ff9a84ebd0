#pragma once

#include "procedures/blank_value/blank_value_compute.h"
#include "procedures/evaluation.h"

namespace zam {

// The blank value method of a ".blw" file: limits from repeated blank
// measurements and the slope of the calibration the file was built on.
extern const TEvaluationFunctions kBlankValueEvaluation;

}
