#pragma once

#include "output/evaluation_context.h"
#include "output/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// The views of the standard addition plot: all three when the content has
// an interval (variant "1"), else the regression line alone.
std::vector<std::pair<int, std::string>> StandardAdditionViews(const std::string& variant, bool linearOnly);

// Fills the picture with a view from the stored results of a standard
// addition file; false (nothing drawn) with fewer than two points.
bool FillStandardAdditionPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples = 100);

}
