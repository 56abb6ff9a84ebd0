#pragma once

#include "output/evaluation_context.h"
#include "output/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// The one view of the variance homogeneity plot.
std::vector<std::pair<int, std::string>> VarianceHomogeneityViews(
    const std::string& variant, bool linearOnly);

// The values of both series as deviations from their means, side by side;
// false (nothing drawn) when a series has fewer than two values.
bool FillVarianceHomogeneityPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples = 100);

}
