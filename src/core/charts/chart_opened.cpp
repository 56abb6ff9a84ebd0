/*
 * Evaluates one opened chart for display. After Open loads the chart into the TChartState base,
 * BuildPages writes the pages of the selected view into a TResultPages, adds the rule, drift and
 * protocol pages and the marks, and returns them with the plot request. PreparePlot, which
 * BuildPages calls before the protocol page, fills plot_, and Plot returns it. View 0 means the
 * pre-period; any other view is a period range taken from ViewRange.
 */
#include "charts/chart_opened.h"

#include "base/file_names.h"
#include "base/value_text.h"
#include "charts/chart_drift_page.h"
#include "charts/chart_kind.h"
#include "charts/chart_pages.h"
#include "charts/chart_plot_views.h"
#include "charts/chart_rule_page.h"
#include "output/audit_mark.h"
#include "output/signature_mark.h"

namespace zam {

using namespace chart;

// Kind 3, for example, gives 1730.
int ChartResultCode(int kind) { return 1700 + 10 * kind; }

bool TOpenedChart::Open(const std::string& fileName)
{
    TSectionFile list;
    if (!OpenChart(list, fileName, kOpenShared))
        return false;
    Open(std::move(list), fileName);
    return true;
}

void TOpenedChart::FillPlot(int first, int last, int firstSet, const std::vector<int>& starts)
{
    plot_ = TChartPlotRequest();
    plot_.dataFile = FileName();
    plot_.caption = ViewCaption(View(), Frame());
    plot_.view = View();
    plot_.periodLength = Info().periodLength;
    plot_.first = first;
    plot_.last = last;
    const auto& aks = View() == 0 ? Judgement().preAks : Judgement().dataAks;
    // One character per running number from first to last, with '0' where the judgement holds no
    // entry.
    for (int i = first; i <= last; ++i) {
        auto k = static_cast<std::size_t>(i - 1);
        plot_.aks += k < aks.size() && aks[k] != 0 ? '1' : '0';
    }
    if (Rules().HasPack())
        plot_.ruleNotes = RuleNotes(Rules().violations, View() == 0, first, last);
    plot_.limitSwitches.push_back(firstSet);
    for (int s : starts)
        plot_.limitSwitches.push_back(s);
    // 10000 ends the list. firstSet is -1 when no set is in force.
    plot_.limitSwitches.push_back(10000);
}

std::vector<int> TOpenedChart::ViewSets(int first, int last) const
{
    bool complete = Info().dataCount % Info().periodLength == 0;
    // When the range ends at the last data value and the period is complete or limits are not
    // recalculated automatically, a set starting at last + 1 is listed too. With period length 20
    // and 40 values, last 40 takes sets starting up to 41.
    int lastSetStart = last == Info().dataCount && (complete || !Info().autoRecalc) ? last + 1 : last;
    return SetsInRange(*this, first, lastSetStart);
}

void TOpenedChart::PreparePlot()
{
    if (View() == 0) {
        // The pre-period is drawn under the first set, if there is one.
        FillPlot(1, Info().preCount, Sets().empty() ? -1 : 0, {});
        return;
    }
    TViewRange r = ViewRange(View(), Frame());
    // the plot switches only inside the view; a set computed for the next
    // period is listed on the limits page alone
    std::vector<int> sets = SetsInRange(*this, r.first, r.last);
    std::vector<int> starts;
    for (std::size_t k = 1; k < sets.size(); ++k)
        starts.push_back(Sets()[static_cast<std::size_t>(sets[k])].start);
    FillPlot(r.first, r.last, sets.empty() ? -1 : sets.front(), starts);
}

TEvaluationOutput TOpenedChart::BuildPages(const TEvaluationContext& context)
{
    TEvaluationOutput out;
    TResultPages& m = out.pages;
    m.CommandCode = ChartResultCode(Info().kind);
    m.FirstPage = 0;
    // Each Add call returns the next free page number, so the order of the calls here is the page
    // order.
    int page = 1;
    TResultButtons buttons;
    if (View() == 0) {
        page = AddPrePeriodPages(m, *this, page);
        buttons = PrePeriodButtons(Info().preCount, Info().limitState, Info().periods, context.rights);
    } else {
        TViewRange r = ViewRange(View(), Frame());
        page = AddPeriodPages(m, *this, page, r.first, r.last, ViewSets(r.first, r.last), context);
        buttons = PeriodButtons(View(), Info().periods, Info().limitState, Info().autoRecalc, context.rights);
    }
    page = AddRuleViolationPage(m, *this, page);
    page = AddDriftPage(m, *this, page);
    PreparePlot();
    AddProtocolPage(m, *this, page);
    MarkAuditFindings(m, List(), FileName());
    MarkSignatures(m, List(), FileName());
    m.SetButtons(buttons);
    // the view rides along as the plot variant, so the graphic redraws this view
    out.plot.plotClass = TPlotClass::ControlChart;
    out.plot.variant = ChartPlotVariant(View(), Drift().choice.ewmaOn, Drift().choice.cusumOn);
    out.plot.dataFile = FileName();
    return out;
}

}
