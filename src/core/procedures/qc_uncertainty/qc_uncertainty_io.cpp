#include "output/page_export.h"
#include "procedures/qc_uncertainty/qc_uncertainty_calc.h"
#include "procedures/qc_uncertainty/qc_uncertainty_stored.h"

namespace zam {

// The total export writes every page, so the table, the bias rows and the
// protocol of the windows reach a spreadsheet as the user sees them.
void ExportQcUncertainty(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context)
{
    ExportPages(EvaluationOutput(kQcUncertaintyEvaluation, file, context).pages, blocks.Table());
}

}
