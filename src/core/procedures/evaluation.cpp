/*
 * Runs the steps that every procedure shares around its three evaluation functions. The
 * computation runs under the laboratory's quantile mode and inside one audit scope, and the file
 * is saved only when the result changed. The pages get their page list, the exact-quantile, audit
 * and signature marks, and a plot request when a graphic is named. The export blocks are anchored
 * through TExportBlocks, which binds the exchange table to the output control line so that a
 * procedure asks for an anchor by field number.
 */
#include "procedures/evaluation.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/io_control.h"
#include "app/quantile_setting.h"
#include "base/section_file.h"
#include "output/audit_mark.h"
#include "output/export_anchor.h"
#include "output/signature_mark.h"
#include "procedures/procedure_head.h"
#include "procedures/quantile_mark.h"

#include <utility>

namespace zam {

TExportBlocks::TExportBlocks(TExchangeTable& table, std::string control)
    : table_(table)
    , control_(std::move(control))
{
}

// The anchor pairs the table with the cell address read from that field of the control line.
TExportAnchor TExportBlocks::At(int field) const { return { table_, IoField(control_, field) }; }

std::string TExportBlocks::Field(int field) const { return IoField(control_, field); }

bool ComputeAndSave(const TEvaluationFunctions& evaluation, TSectionFile& list, const std::string& fileName)
{
    // the laboratory's choice of quantiles holds for this computation and is
    // stored with its results
    TQuantileMode mode = LaboratoryQuantileMode();
    // Both scopes last to the end of the call, so the computation and the save below run under the
    // same quantile mode and audit entry.
    TQuantileModeScope quantiles(mode);
    TAuditScope audit({ TAuditAction::Evaluation, {}, {}, {}, {} });
    switch (evaluation.compute(list, fileName)) {
    case TComputed::Changed:
        // The mode is written before the save, so the stored results carry the quantiles they were
        // computed with.
        WriteQuantileMode(list, mode);
        return list.SaveFile(fileName, kOpenExclusive);
    case TComputed::Unchanged:
        return true;
    // Refused leaves the switch and ends in false, as does any value the switch does not name.
    case TComputed::Refused:
        break;
    }
    return false;
}

TEvaluationOutput EvaluationOutput(
    const TEvaluationFunctions& evaluation, TBoundFile file, const TEvaluationContext& context)
{
    TEvaluationOutput out;
    TPageList list = evaluation.pages(out.pages, file, context);
    bool graph = list.plot != TPlotClass::None;
    if (!list.captions.empty())
        SetProcedurePages(out.pages, list.captions, context.rights, graph);
    // The exact-quantile mark follows the mode stored in the file, not the laboratory's current
    // setting.
    if (QuantileModeIn(file.list) == TQuantileMode::kExact)
        MarkExactQuantilePages(out.pages);
    MarkAuditFindings(out.pages, file.list, file.fileName);
    MarkSignatures(out.pages, file.list, file.fileName);
    if (graph)
        out.plot = { .plotClass = list.plot, .variant = std::move(list.variant), .dataFile = file.fileName };
    return out;
}

void ExportEvaluation(const TEvaluationFunctions& evaluation, TExchangeTable& table, TBoundFile file,
    const TEvaluationContext& context)
{
    TExportBlocks blocks(table, BaseData().GetIoControl(evaluation.ioOutputLine));
    evaluation.exportBlocks(blocks, file, context);
}

}
