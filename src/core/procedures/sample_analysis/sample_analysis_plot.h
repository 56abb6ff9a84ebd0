#pragma once

#include "output/evaluation_context.h"
#include "output/picture.h"

#include <string>
#include <utility>
#include <vector>

namespace zam {

// One view: the results of the samples with their confidence intervals.
std::vector<std::pair<int, std::string>> SampleAnalysisViews(const std::string& variant, bool linearOnly);
// Error bars over the sample numbers; false when no sample has a result.
bool FillSampleAnalysisPlot(
    int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples = 100);

}
