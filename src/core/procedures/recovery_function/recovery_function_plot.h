#pragma once

#include "output/evaluation_context.h"
#include "output/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// The views of the recovery function plot: function and rate on the linear
// calibration, and on the second degree when the calibration found it usable
// (variant above 0) and the linear-only setting is off.
std::vector<std::pair<int, std::string>> RecoveryFunctionViews(const std::string& variant, bool linearOnly);

// Found over given contents with the recovery function (views 1, 3), or
// the recovery rates with their curve (views 2, 4); false without points.
bool FillRecoveryFunctionPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples = 100);

}
