#include "charts/chart_limit_check.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/reason_prompt.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_comparison.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "output/evaluation_context.h"
#include "platform/user_dialogs.h"

namespace zam {

using namespace chart;

namespace {
    std::string Padded(const std::string& caption, std::size_t width)
    {
        return caption.size() >= width ? caption + " " : caption + std::string(width - caption.size(), ' ');
    }
}

bool TLimitCheckModel::Open(const std::string& file)
{
    if (!OpenLocked(file))
        return false;
    auto candidates = IndividualCandidates(list_);
    if (!candidates) {
        Cancel();
        return false;
    }
    TChartInfo info = ReadChartInfo(list_, kind);
    title = info.title;
    method = info.method;
    parameter = info.parameter;
    measured = info.measured;
    markHeader_ = candidates->MarkHeader();
    const auto& lines = list_.Lines(list_.FindSection(kData).index);
    rows.clear();
    for (int i = candidates->first; i <= candidates->last; ++i) {
        const std::string& l = lines[static_cast<std::size_t>(i - 1)];
        TCandidate c;
        c.number = i;
        c.value = std::string(CaretField(l, kDataValue));
        c.date = std::string(CaretField(l, kDataDate));
        c.remark = std::string(CaretField(l, kDataRemark));
        c.outside = candidates->outsideWarning[static_cast<std::size_t>(i - candidates->first)];
        rows.push_back(std::move(c));
    }
    return true;
}

std::string TLimitCheckModel::Caption() const
{
    return "Neuberechnung Kontrollgrenzen - " + FileNamePart(fileName);
}

std::vector<std::string> TLimitCheckModel::Captions() const
{
    return { " X", "Nr.", ChartValueHeader(kind), kDateColumnCaption, kRemarkColumnCaption, markHeader_ };
}

void TLimitCheckModel::Toggle(int row)
{
    if (row >= 0 && row < static_cast<int>(rows.size()))
        rows[static_cast<std::size_t>(row)].excluded = !rows[static_cast<std::size_t>(row)].excluded;
}

bool TLimitCheckModel::Compute()
{
    std::vector<int> chosen;
    for (const auto& r : rows)
        if (!r.excluded)
            chosen.push_back(r.number);
    newSet_ = IndividualLimits(list_, kind, chosen);
    return newSet_.has_value();
}

std::vector<std::string> TLimitCheckModel::ResultLines() const
{
    std::vector<std::string> lines;
    if (!newSet_)
        return lines;
    const TLimitSet& s = *newSet_;
    const std::vector<std::string> captions
        = { "Mittelwert", "Standardabw.", "obere Ausschlussgrenze", "obere Kontrollgrenze",
              "obere Warngrenze", "untere Warngrenze", "untere Kontrollgrenze", "untere Ausschlussgrenze" };
    lines.push_back("Neue Kontrollgrenzen ab lfd. Nr. " + std::to_string(s.start) + ":");
    lines.push_back("");
    lines.push_back(Padded("Mittelwert", 26) + s.Text(kLimCentre));
    lines.push_back(Padded("Standardabw.", 26) + s.Text(kLimSd));
    lines.push_back(Padded("N", 26) + s.Text(kLimCount));
    int lastPosition = IsRangeChart(kind) ? kLimUpperWarn : kLimLowerExcl;
    for (int p = kLimUpperExcl; p <= lastPosition; ++p)
        lines.push_back(Padded(captions[static_cast<std::size_t>(p - 1)], 26) + s.Text(p));
    std::vector<TLimitSet> sets = ReadLimitSets(list_);
    if (sets.empty())
        return lines;
    TLimitComparison c = CompareLimitSets(s, sets.back(), ProgramEvaluationContext());
    lines.push_back("");
    lines.push_back(
        "Vergleich mit vorherigen Grenzen (ab lfd. Nr. " + std::to_string(sets.back().start) + "):");
    lines.push_back("t-Test(Mittelwerte): " + TestValueText(c.t) + ProbabilityText(c.tProbability)
        + ";  Vgl.-Wert t(" + std::to_string(c.tDf) + "," + FormatFixed(-2, c.tLevel)
        + "%)=" + FormatFixed(2, c.tCritical));
    if (c.meanChanged)
        lines.push_back("   Signifikante Änderung des Mittelwertes!");
    lines.push_back("F-Test(Varianzen): " + TestValueText(c.F) + ProbabilityText(c.FProbability)
        + ";  Vgl.-Wert F(" + std::to_string(c.FDf1) + "," + std::to_string(c.FDf2) + ","
        + FormatFixed(-2, c.FLevel) + "%)=" + FormatFixed(2, c.FCritical));
    if (c.sdChanged)
        lines.push_back("   Signifikante Änderung der Standardabweichung!");
    return lines;
}

bool TLimitCheckModel::Accept()
{
    if (!newSet_ || !locked_)
        return false;
    TSectionRef lim = list_.AddSection(kLimits);
    WriteLimitLine(list_, lim.count, LimitLineText(*newSet_));
    std::vector<std::string> protocol = { "Kontrollgrenzen individuell neu berechnet ab lfd. Nr. "
        + std::to_string(newSet_->start) + " (N = " + newSet_->Text(kLimCount) + ")" };
    std::optional<std::string> reason = AskChangeReason("Kontrollgrenzen");
    if (!reason)
        return false;
    AddProtocolEntry(list_, CurrentUser().name, protocol);
    TAuditScope audit({ TAuditAction::LimitChange, {}, {}, {}, *reason });
    if (!BackupBeforeSave(fileName) || !list_.SaveFile(fileName, kOpenEdit))
        return false;
    locked_ = false;
    ShowStatus("Gespeichert: " + fileName);
    return true;
}

}
