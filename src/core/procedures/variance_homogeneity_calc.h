#pragma once

#include "procedures/evaluation.h"
#include "procedures/variance_homogeneity_compute.h"

namespace zam {

// The variance homogeneity evaluation of a ".vho" file: reads both series,
// computes, writes the result sections and saves; builds the pages and the
// export from what is stored.
struct TVHoCalc : TFileEvaluation {
    TVHoCalc();
};

// The pages (variance_homogeneity_report.cpp) and the export (variance_homogeneity_io.cpp).
TPageList VarianceHomogeneityPages(TTMng& pages, TBoundFile file, const TEvaluationContext& context);
void ExportVarianceHomogeneity(
    const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
