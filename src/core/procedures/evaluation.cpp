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

TExportBlocks::TExportBlocks(TXTab& table, std::string control)
    : table_(table)
    , control_(std::move(control))
{
}

TExportAnchor TExportBlocks::At(int field) const { return { table_, IoField(control_, field) }; }

std::string TExportBlocks::Field(int field) const { return IoField(control_, field); }

void TFileEvaluation::Bind(TSList& list, const std::string& fileName)
{
    list_ = &list;
    fileName_ = fileName;
}

bool TFileEvaluation::Compute()
{
    if (list_ == nullptr)
        return false;
    // the laboratory's choice of quantiles holds for this computation and is
    // stored with its results
    TQuantileMode mode = LaboratoryQuantileMode();
    TQuantileModeScope quantiles(mode);
    TAuditScope audit({ TAuditAction::Evaluation, {}, {}, {}, {} });
    switch (functions_.compute(*list_, fileName_)) {
    case TComputed::Changed:
        WriteQuantileMode(*list_, mode);
        return list_->SaveFile(fileName_, kOpenExclusive);
    case TComputed::Unchanged:
        return true;
    case TComputed::Refused:
        break;
    }
    return false;
}

TEvaluationOutput PagesOutput(TPageList (*pages)(TTMng&, TBoundFile, const TEvaluationContext&),
    TBoundFile file, const TEvaluationContext& context)
{
    TEvaluationOutput out;
    TPageList list = pages(out.pages, file, context);
    bool graph = list.plot != TPlotClass::None;
    if (!list.captions.empty())
        SetProcedurePages(out.pages, list.captions, context.rights, graph);
    if (QuantileModeIn(file.list) == TQuantileMode::kExact)
        MarkExactQuantilePages(out.pages);
    MarkAuditFindings(out.pages, file.list, file.fileName);
    MarkSignatures(out.pages, file.list, file.fileName);
    if (graph)
        out.plot = { .plotClass = list.plot, .variant = std::move(list.variant), .dataFile = file.fileName };
    return out;
}

TEvaluationOutput TFileEvaluation::Output(const TEvaluationContext& context)
{
    if (list_ == nullptr)
        return {};
    return PagesOutput(functions_.pages, { *list_, fileName_ }, context);
}

void TFileEvaluation::Export(TXTab& table, const TEvaluationContext& context)
{
    if (list_ == nullptr)
        return;
    // the control line is read at each export, so that a change in the
    // control dialog counts at once
    TExportBlocks blocks(table, BaseData().GetIoControl(functions_.ioOutputLine));
    functions_.exportBlocks(blocks, { *list_, fileName_ }, context);
}

}
