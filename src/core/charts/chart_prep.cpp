/*
 * Loads one chart, judges it, and turns a selected view into result pages and a plot request. Open
 * reads or takes the section list, and Prepare derives the info, limit sets, judgement and rule
 * results once. SelectView then fixes view_, which BuildPages and PreparePlot read to choose the
 * pages, the command flags and the plot range. Because Prepare resets view_ to 0, SelectView has
 * to follow every Open for any other view to be built.
 */
#include "charts/chart_prep.h"

#include "base/file_names.h"
#include "base/value_text.h"
#include "charts/chart_kind.h"
#include "charts/chart_pages.h"
#include "charts/chart_rule_page.h"
#include "output/plot_request.h"
#include "output/result_tables.h"

namespace zam {

using namespace chart;

// Example: kind 2 gives 1700 + 20 = 1720.
int ChartResultCode(int kind) { return 1700 + 10 * kind; }

bool TChPrep::Open(const std::string& fileName)
{
    TSList list;
    if (!OpenChart(list, fileName, kOpenShared))
        return false;
    Open(std::move(list), fileName);
    return true;
}

void TChPrep::Open(TSList list, const std::string& fileName)
{
    list_ = std::move(list);
    fileName_ = fileName;
    Prepare();
}

void TChPrep::Prepare()
{
    displayName_ = ShortenPath(fileName_, 40);
    info_ = ReadChartInfo(list_, ChartKindOfFile(fileName_));
    sets_ = ReadLimitSets(list_);
    std::vector<double> pre = PrePeriodValues(list_);
    std::vector<double> data = DataValues(list_);
    judgement_ = Judge(info_.kind, info_.limitState, sets_, pre, data);
    rules_ = JudgeStoredRules(list_, fileName_, info_.kind);
    // Every (re)open starts on the pre-period view until SelectView is called.
    view_ = 0;
}

TViewFrame TChPrep::Frame() const
{
    return { info_.limitState, info_.periods, info_.periodLength, info_.dataCount };
}

int TChPrep::SelectView(int requested)
{
    view_ = EffectiveView(requested, Frame());
    return view_;
}

std::string TChPrep::ValueLabel() const
{
    switch (info_.kind) {
    case kChartMean:
        return info_.parameter;
    case kChartBlank:
        return info_.measured;
    case kChartRecovery:
        return "WFR [%]";
    default:
        return "R [%]";
    }
}

std::string TChPrep::Unit() const
{
    if (info_.kind == kChartMean)
        return SplitNameUnit(info_.parameter).unit;
    if (info_.kind == kChartBlank)
        return SplitNameUnit(info_.measured).unit;
    return "[%]";
}

void TChPrep::FillPlot(int first, int last, int firstSet, const std::vector<int>& starts)
{
    plot_ = TChartPlotRequest();
    plot_.dataFile = fileName_;
    plot_.caption = ViewCaption(view_, Frame());
    plot_.view = view_;
    plot_.periodLength = info_.periodLength;
    plot_.first = first;
    plot_.last = last;
    // The pre-period view (0) takes its out-of-control marks from the pre-period judgement, and
    // every other view from the data values. Running numbers are 1-based, so value i is mark i-1.
    const auto& aks = view_ == 0 ? judgement_.preAks : judgement_.dataAks;
    for (int i = first; i <= last; ++i) {
        auto k = static_cast<std::size_t>(i - 1);
        // Running numbers beyond the judged marks are plotted as in control ('0').
        plot_.aks += k < aks.size() && aks[k] != 0 ? '1' : '0';
    }
    if (rules_.HasPack())
        plot_.ruleNotes = RuleNotes(rules_.violations, view_ == 0, first, last);
    plot_.limitSwitches.push_back(firstSet);
    for (int s : starts)
        plot_.limitSwitches.push_back(s);
    // 10000 ends the list after the first set index and the following starts.
    plot_.limitSwitches.push_back(10000);
}

std::vector<int> TChPrep::ViewSets(int first, int last) const
{
    bool complete = info_.dataCount % info_.periodLength == 0;
    // When the range reaches the last value and the period is complete, or autoRecalc is off, the
    // end moves one past it. A set starting after the last value is then listed on the pages.
    // Example: dataCount 20 and periodLength 10 give a complete period, so last 20 looks for sets
    // up to 21.
    int lastSetStart = last == info_.dataCount && (complete || !info_.autoRecalc) ? last + 1 : last;
    return SetsInRange(*this, first, lastSetStart);
}

void TChPrep::PreparePlot()
{
    if (view_ == 0) {
        // The pre-period view spans running numbers 1..preCount and has no switches; the first set
        // is index 0, or -1 without any set.
        FillPlot(1, info_.preCount, sets_.empty() ? -1 : 0, {});
        return;
    }
    TViewRange r = ViewRange(view_, Frame());
    // the plot switches only inside the view; a set computed for the next
    // period is listed on the limits page alone
    std::vector<int> sets = SetsInRange(*this, r.first, r.last);
    std::vector<int> starts;
    // The first set in force goes into firstSet, so only the sets after it add switch starts.
    for (std::size_t k = 1; k < sets.size(); ++k)
        starts.push_back(sets_[static_cast<std::size_t>(sets[k])].start);
    FillPlot(r.first, r.last, sets.empty() ? -1 : sets.front(), starts);
}

void TChPrep::BuildPages(TTMng& m, int rights)
{
    m.ClearPages();
    m.CommandCode = ChartResultCode(info_.kind);
    m.FirstPage = 0;
    int page = 1;
    if (view_ == 0) {
        page = AddPrePeriodPages(m, *this, page);
        flags_ = PrePeriodFlags(info_.preCount, info_.limitState, info_.periods, rights);
    } else {
        TViewRange r = ViewRange(view_, Frame());
        page = AddPeriodPages(m, *this, page, r.first, r.last, ViewSets(r.first, r.last));
        flags_ = PeriodFlags(view_, info_.periods, info_.limitState, info_.autoRecalc, rights);
    }
    page = AddRuleViolationPage(m, *this, page);
    PreparePlot();
    AddProtocolPage(m, *this, page);
    m.SetButtonFlags(flags_);
    // the view rides along as the plot variant, so the graphic redraws this view
    PlotRequest().code = plot_.code + std::to_string(view_);
    PlotRequest().dataFile = fileName_;
}

}
