#pragma once

#include "procedures/evaluation.h"
#include "procedures/recovery_function_compute.h"

#include <string>

namespace zam {

class TSList;

// The recovery function of a ".wff" file: measured values of spiked samples
// read back through the calibration the file was built on and regressed on
// the spiked contents.
class TWfFCalc : public TFileEvaluation {
public:
    TWfFCalc();
};

TRecoveryInput ReadRecoveryInput(const TSList& list);
void WriteRecoverySections(TSList& list, const TRecoveryResult& result);
// The pages (recovery_function_report.cpp) and the export (recovery_function_io.cpp).
TPageList RecoveryFunctionPages(TTMng& pages, TBoundFile file, const TEvaluationContext& context);
void ExportRecoveryFunction(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
