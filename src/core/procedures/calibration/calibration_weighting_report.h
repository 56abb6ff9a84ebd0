#pragma once

#include "procedures/calibration/calibration_stored.h"

namespace zam {

// The page "Wichtung" of a calibration with a weighting: the weighting
// applied, the weight selection with its proposal, the weighted limits with
// the weights at the limits and the unweighted limits of DIN 32645 beside
// them. false (no page) for a calibration without a weighting.
bool WeightingPage(TResultPages& m, const TCalibrationStored& r, const TSectionFile& list, int index);

inline constexpr const char* kWeightingPageTitle = "Wichtung";

}
