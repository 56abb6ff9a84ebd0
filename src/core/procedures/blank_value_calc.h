#pragma once

#include "procedures/blank_value_compute.h"
#include "procedures/evaluation.h"

namespace zam {

// The blank value method of a ".blw" file: limits from repeated blank
// measurements and the slope of the calibration the file was built on.
struct TBlWCalc : TFileEvaluation {
    TBlWCalc();
};

// The pages (blank_value_report.cpp) and the export (blank_value_io.cpp).
TPageList BlankValuePages(TTMng& pages, TBoundFile file, const TEvaluationContext& context);
void ExportBlankValue(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
