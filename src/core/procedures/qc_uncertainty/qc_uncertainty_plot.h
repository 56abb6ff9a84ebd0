#pragma once

#include "output/evaluation_context.h"
#include "output/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// The one view of the measurement uncertainty from quality control data.
std::vector<std::pair<int, std::string>> QcUncertaintyViews(const std::string& variant, bool linearOnly);

// The shares of the components in uc² as bars: each u(Rw) source, RMS(bias)
// and u(Cref); false (nothing drawn) for a file not evaluated.
bool FillQcUncertaintyPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples = 100);

}
