#pragma once

#include "procedures/evaluation.h"
#include "procedures/sample_analysis/sample_analysis_compute.h"

#include <string>

namespace zam {

// The sample analysis of a ".pak" file: sample contents with their
// confidence intervals on the calibration function copied into the file.
extern const TEvaluationFunctions kSampleAnalysisEvaluation;

// "F,B" of the head: the function (0..2) and the blank row flag.
struct TSampleChoice {
    int function = 0;
    bool blankRow = false;
};
TSampleChoice ParseSampleChoice(const std::string& line);

}
