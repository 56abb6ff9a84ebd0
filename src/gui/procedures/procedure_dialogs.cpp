#include "gui/procedures/procedure_dialogs.h"

#include "gui/procedures/blank_value_dialog.h"
#include "gui/procedures/calibration_dialog.h"
#include "gui/procedures/equivalence_dialog.h"
#include "gui/procedures/method_comparison_dialog.h"
#include "gui/procedures/qc_uncertainty_dialog.h"
#include "gui/procedures/recovery_function_dialog.h"
#include "gui/procedures/sample_analysis_dialog.h"
#include "gui/procedures/standard_addition_dialog.h"
#include "gui/procedures/uncertainty_dialog.h"
#include "gui/procedures/variance_homogeneity_dialog.h"

namespace zam {

const std::vector<TProcedureDialog>& ProcedureDialogs()
{
    // One line a procedure.
    static const std::vector<TProcedureDialog> dialogs = {
        { "calibration", "calibration", RunCalibrationEntry },
        { "variance_homogeneity", "variance-homogeneity", RunVarianceHomogeneityEntry },
        { "standard_addition", "standard-addition", RunStandardAdditionEntry },
        { "recovery_function", "recovery-function", RunRecoveryFunctionEntry },
        { "blank_value", "blank-value", RunBlankValueEntry },
        { "sample_analysis", "sample-analysis", RunSampleAnalysisEntry },
        { "uncertainty", "uncertainty", RunUncertaintyEntry },
        { "equivalence", "equivalence-start", RunEquivalenceEntry },
        { "method_comparison", "method-comparison", RunMethodComparisonEntry },
        { "qc_uncertainty", "qc-uncertainty", RunQcUncertaintyEntry },
    };
    return dialogs;
}

void RegisterProcedureDialogs()
{
    for (const auto& d : ProcedureDialogs())
        SetEntryFunction(d.stem, d.run);
}

}
