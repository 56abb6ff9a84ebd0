/*
 * Maps a chart's views to value ranges, captions, navigation steps and list entries, all from a
 * TViewFrame. View 0 is the pre-period, 1..periods are the periods, and two special views show the
 * last period and the last 60 values. EffectiveView normalizes a request. ViewList, ViewListEntry
 * and ViewOfListEntry share one entry order: pre-period, periods, last period, then last 60 only
 * when periodLength < 60. The file also decodes command codes and sets the buttons of the result
 * pages.
 */
#include "charts/chart_views.h"

#include "base/bounds.h"

#include <algorithm>

namespace zam {

TChartCommand DecodeChartCommand(int code)
{
    // The tens digit is clamped to 1..5 and the units digit is taken as it is. Example: code 1234
    // gives 3 and 4.
    return { CommandGroup(code), ClampInt((code % 100) / 10, 1, 5), code % 10 };
}

int EffectiveView(int requested, const TViewFrame& f)
{
    // Without limits (limitState 0) only the pre-period can be shown.
    if (f.limitState == 0)
        return 0;
    if (requested < 0)
        return f.periods;
    // Requests below kViewLastPeriod are period numbers capped at the last period. A request at or
    // above it becomes the last-60 view only when it is exactly that view, and the last-period
    // view otherwise.
    if (requested < kViewLastPeriod)
        return MinInt(requested, f.periods);
    return requested == kViewLast60 ? kViewLast60 : kViewLastPeriod;
}

TViewRange ViewRange(int view, const TViewFrame& f)
{
    int length = MaxInt(1, f.periodLength);
    // Example: dataCount 23 with periodLength 10 gives values 14..23; the start never drops below
    // 1.
    if (view == kViewLastPeriod)
        return { MaxInt(f.dataCount - length + 1, 1), f.dataCount };
    if (view == kViewLast60)
        return { MaxInt(f.dataCount - 60 + 1, 1), f.dataCount };
    // The pre-period has no data values, so it gives the empty range 1..0.
    if (view <= 0)
        return { 1, 0 };
    // The products are taken in long so large views do not overflow. Example: view 3, length 10,
    // dataCount 23 gives 21..23, while view 5 gives 24..23, an empty range.
    long first = static_cast<long>(view - 1) * length + 1;
    long last = std::min(static_cast<long>(view) * length, static_cast<long>(f.dataCount));
    return { static_cast<int>(std::min(first, static_cast<long>(f.dataCount) + 1)), static_cast<int>(last) };
}

std::string ViewCaption(int view, const TViewFrame& f)
{
    if (view == kViewLastPeriod)
        return "Letzte " + std::to_string(f.periodLength) + " Werte";
    if (view == kViewLast60)
        return "Letzte 60 Werte";
    if (view <= 0)
        return "Vorperiode";
    return "Periode Nr. " + std::to_string(view);
}

std::optional<int> PreviousView(int view, const TViewFrame& f)
{
    // Going back from the last-period view lands on the last regular period; going back from 0
    // gives no view.
    int v = view == kViewLastPeriod ? f.periods : view - 1;
    if (v < 0)
        return std::nullopt;
    return v;
}

std::optional<int> NextView(int view, const TViewFrame& f)
{
    // The chain ends at the last-60 view when periodLength is below 60, and at the last-period
    // view otherwise.
    if ((f.periodLength < 60 && view >= kViewLast60) || (f.periodLength >= 60 && view >= kViewLastPeriod))
        return std::nullopt;
    // The last regular period is followed by the last-period view.
    if (view == f.periods)
        return kViewLastPeriod;
    return view + 1;
}

std::vector<std::string> ViewList(const TViewFrame& f)
{
    std::vector<std::string> items { "Vorperiode" };
    for (int k = 1; k <= f.periods; ++k)
        items.push_back("Periode Nr. " + std::to_string(k));
    items.push_back(ViewCaption(kViewLastPeriod, f));
    if (f.periodLength < 60)
        items.push_back(ViewCaption(kViewLast60, f));
    return items;
}

int ViewListEntry(int view, const TViewFrame& f)
{
    if (view == kViewLastPeriod)
        return f.periods + 1;
    if (view == kViewLast60)
        return f.periods + 2;
    // Other views are clamped into the entries 0..periods.
    return ClampInt(view, 0, f.periods);
}

int ViewOfListEntry(int entry, const TViewFrame& f)
{
    if (entry <= f.periods)
        return MaxInt(entry, 0);
    // Every entry past periods + 1 maps to the last-60 view.
    return entry == f.periods + 1 ? kViewLastPeriod : kViewLast60;
}

namespace {
    // A chart corrects itself; its graphic follows its own view.
    TResultButtons ChartButtons(TResultButtons b)
    {
        b.Set(TResultButton::Correction);
        b.correction = TCorrection::Chart;
        b.graphOnGraphic = false;
        return b;
    }
    void SetPeriodNavigation(TResultButtons& b, bool on)
    {
        b.Set(TResultButton::ChoosePeriod, on)
            .Set(TResultButton::PreviousPeriod, on)
            .Set(TResultButton::NextPeriod, on);
    }
}

TResultButtons PrePeriodButtons(int preCount, int limitState, int periods, int rights)
{
    using enum TResultButton;
    TResultButtons b = ChartButtons({});
    b.Set(Graph, preCount > 1);
    bool periodsToShow = limitState != 0 && periods != 0;
    b.Set(ChartStatus, periodsToShow);
    SetPeriodNavigation(b, periodsToShow);
    // Closing the pre-period is offered only with rights below 2, no limits yet, and more than
    // five pre-period values.
    b.Set(ClosePrePeriod, rights < 2 && limitState == 0 && preCount > 5);
    return b;
}

TResultButtons PeriodButtons(int view, int periods, int limitState, bool autoRecalc, int rights)
{
    using enum TResultButton;
    TResultButtons b = ChartButtons({ Graph, ChartStatus });
    SetPeriodNavigation(b, true);
    // Checking the limits needs a view at or past the last period, rights below 2, a limitState
    // other than 2, and no automatic recalculation.
    b.Set(CheckLimits, view >= periods && rights < 2 && limitState != 2 && !autoRecalc);
    return b;
}

}
