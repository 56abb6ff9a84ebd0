#pragma once

#include "procedures/evaluation.h"
#include "procedures/recovery_function/recovery_function_compute.h"

namespace zam {

// The recovery function of a ".wff" file: measured values of spiked samples
// read back through the calibration the file was built on and regressed on
// the spiked contents.
extern const TEvaluationFunctions kRecoveryFunctionEvaluation;

}
