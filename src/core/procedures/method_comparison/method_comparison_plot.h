#pragma once

#include "output/evaluation_context.h"
#include "output/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// The views of the method comparison plot: 1 the pairs with the line of
// the bias regression, its confidence band and the identity line; 2 the
// differences against the pair means with the mean difference and the
// limits of agreement; 3 the residuals of the Passing-Bablok line against
// their rank along it (the cusum test).
std::vector<std::pair<int, std::string>> MethodComparisonViews(const std::string& variant, bool linearOnly);

// False (nothing drawn) when the file holds no evaluated pairs.
bool FillMethodComparisonPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples = 100);

}
