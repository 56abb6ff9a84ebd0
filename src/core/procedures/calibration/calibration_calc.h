#pragma once

#include "procedures/calibration/calibration_compute.h"
#include "procedures/evaluation.h"

#include <string>

namespace zam {

class TSectionFile;

// The calibration evaluation of a ".klb" file: reads the data, computes,
// writes the result sections and saves; builds the pages and the export from
// what is stored.
extern const TEvaluationFunctions kCalibrationEvaluation;

// What the computation takes from a calibration file: [HEAD] parameters and
// units, the data cells of rows 1..60.
TCalibrationInput ReadCalibrationInput(const TSectionFile& list);
// [DATANUM], [RESNUM], [OUTLIERS] and [RESULTS] of a computed calibration.
void WriteCalibrationSections(
    TSectionFile& list, const TCalibrationInput& input, const TCalibrationResult& result);

}
