#pragma once

#include "output/evaluation_context.h"
#include "output/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// The views of the blank value plot: the limits from the linear
// calibration, and from the second degree when the calibration found it
// usable (variant above 0) and the linear-only setting is off.
std::vector<std::pair<int, std::string>> BlankValueViews(const std::string& variant, bool linearOnly);

// The chosen calibration function near zero with the critical value, the
// detection limit and the limit of identification; false without points.
bool FillBlankValuePlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples = 100);

}
