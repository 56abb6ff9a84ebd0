#pragma once

#include "procedures/evaluation.h"
#include "procedures/uncertainty_compute.h"

namespace zam {

// The measurement uncertainty evaluation of a ".mun" file: combines the
// components' relative standard uncertainties, writes [RESULTS] and saves;
// builds the pages and the export from what is stored. No plot.
struct TMeUCalc : TFileEvaluation {
    TMeUCalc();
};

// The pages (uncertainty_report.cpp) and the export (uncertainty_io.cpp).
TPageList UncertaintyPages(TTMng& pages, TBoundFile file, const TEvaluationContext& context);
void ExportUncertainty(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
